// Following the window's size: re-centre across, re-spread the rows down.
#include "table/model/table_model.h"

namespace tessary {

using namespace measure;

void TableModel::Relayout() {
    if (port_.Minimized() || !port_.Visible()) return;

    const TwipSize outer = port_.OuterSize();
    if (outer.Width < kMinOuterWidth || outer.Height < kMinOuterHeight) {
        port_.SetOuterSize(
            {std::max(outer.Width, kMinOuterWidth), std::max(outer.Height, kMinOuterHeight)});
    }

    const TableGeometry g = ComputeGeometry(port_.ClientWidth(), port_.ClientHeight());
    const double dx = RoundTwips(g.BoardLeft - picture_.Rest.Spot.Left);
    const double dy = prevFieldHeight_ != 0 ? g.FieldHeight - prevFieldHeight_ : 0;

    picture_.Rest.Spot.Left += dx;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        Sprite& sprite = picture_.Sprites[s];
        sprite.Left += dx;
        if (moving_[s]) continue;  // its move decides its height
        if (!sprite.Shown) {
            // A removed card lies below the bottom edge: keep it below.
            sprite.Top += dy;
        } else if (IsFieldSlot(s)) {
            // Row 0 follows the top of the field band like every other row.
            sprite.Top = g.RowTop(FieldRow(s));
        }
    }

    for (StatusLabel& label : picture_.Rest.Labels) label.Left += dx;
    geometry_ = g;
    shiftedAcross_ += dx;
    prevFieldHeight_ = static_cast<int32_t>(g.FieldHeight);
}

}  // namespace tessary
