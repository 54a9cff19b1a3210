// Following the window's size: re-centre across, re-spread the rows down.
#include "table/model/table_model.h"

namespace tessary {

using namespace measure;

void TableModel::Relayout(LastMoveRecord& lastMove) {
    if (port_.Minimized() || !port_.Visible()) return;

    const TwipSize outer = port_.OuterSize();
    if (outer.Width < kMinOuterWidth || outer.Height < kMinOuterHeight) {
        port_.SetOuterSize(
            {std::max(outer.Width, kMinOuterWidth), std::max(outer.Height, kMinOuterHeight)});
    }

    const TableGeometry g = ComputeGeometry(port_.ClientWidth(), port_.ClientHeight());
    const double dx = RoundTwips(g.BoardLeft - spot_.Left);
    const double dy = prevFieldHeight_ != 0 ? g.FieldHeight - prevFieldHeight_ : 0;

    spot_.Left += dx;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        Sprite& sprite = sprites_[s];
        sprite.Left += dx;
        if (!sprite.Shown) {
            // A removed card lies below the bottom edge: keep it below.
            sprite.Top += dy;
        } else if (IsFieldSlot(s)) {
            // Row 0 follows the top of the field band like every other row.
            sprite.Top = g.RowTop(FieldRow(s));
        }
    }

    if (lastMove.Kind != MoveKind::None) {
        auto follow = [&](int16_t card, int32_t& left, int32_t& top) {
            left += static_cast<int32_t>(dx);
            if (IsFieldSlot(card)) top = RoundTwips(g.RowTop(FieldRow(card)));
        };
        follow(lastMove.Card1, lastMove.Left1, lastMove.Top1);
        if (lastMove.Card2 >= 0) follow(lastMove.Card2, lastMove.Left2, lastMove.Top2);
    }

    for (StatusLabel& label : labels_) label.Left += dx;
    prevFieldHeight_ = static_cast<int32_t>(g.FieldHeight);
}

}  // namespace tessary
