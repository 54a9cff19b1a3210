// Card moves and the window shake as exact step sequences. Between steps the
// window may repaint (when the animation option is on); no step is ever
// skipped, so the end positions are the same with or without animation. A
// relayout between two steps moves the table under a card in motion: the
// card and its target follow it across, and a card on its way to or from a
// row of the field keeps its own height until the move ends.
#include <algorithm>

#include "table/model/table_model.h"

namespace tessary {

using namespace measure;

void TableModel::TurnCards(const RuleReport& report, const GameState& state) {
    if (report.Card2 != kNoSlot) {
        BringToFront(report.Card2);
        const TwipPoint discard = DiscardPlace();
        SlideCard(report.Card2, discard.Left, discard.Top, 4);
    }
    // The turned card slides face down and shows its face where it lands.
    const TwipPoint current = CurrentCardPlace();
    SlideCard(report.Card1, current.Left, current.Top, 2);
    SetPicture(report.Card1, state);
    const Settings options = host_.CurrentSettings();
    if (IsOptionOn(options.Shake)) ShakeWindow(ShakeAmplitude(options.ShakeValue));
}

void TableModel::TakeBackTurn(const RuleReport& report, const GameState& state) {
    const LastMoveRecord& move = report.Undone;
    const MovePlaces places = UndoPlaces(move);
    SetPicture(move.Card1, state);  // face down again before it slides
    SlideBack(move.Card1, places.Left1, places.Top1, 2);
    if (move.Card2 != kNoSlot) {
        BringToFront(move.Card2);
        // Worked out again: the table may have moved during the first slide.
        const MovePlaces now = UndoPlaces(move);
        SlideBack(move.Card2, now.Left2, now.Top2, 4);
    }
}

void TableModel::TakeBackRemoval(const RuleReport& report, const GameState& state) {
    const LastMoveRecord& move = report.Undone;
    picture_.Sprites[move.Card1].Shown = true;
    if (move.Card2 != kNoSlot) picture_.Sprites[move.Card2].Shown = true;
    if (move.From1 == CardOrigin::Field || move.From2 == CardOrigin::Field ||
        move.From2 == CardOrigin::None) {
        // The field cards the returning cards cover turn face down again,
        // one by one.
        for (int16_t s = 0; s <= 20; ++s) {
            if (state.Covered[s]) {
                CardPicture& picture = picture_.Sprites[s].Picture;
                picture.Back = true;
                picture.Code = state.Deck[s];
                picture.Inverted = false;
            }
            port_.Yield(YieldKind::Plain);
        }
    }
    RaiseCards(move);
}

void TableModel::SlideCard(int16_t slot, double tx, double ty, int divisor) {
    const bool animated = Animated();
    // The slide to the discard pile runs in front of everything; a hand card
    // is already the top of the hand stack.
    if (divisor == 4) BringToFront(slot);
    Sprite& sprite = picture_.Sprites[slot];
    double left = sprite.Left;
    double top = sprite.Top;
    if (!animated && left < tx && (divisor == 2 || top >= ty)) {
        // Unseen, the steps end where they always end: a hand card is set
        // on its spot, and a card whose top is already level with (or below)
        // the target is brought to it at the first step and kept there.
        sprite.Left = tx;
        sprite.Top = ty;
        sprite.Shown = true;
        return;
    }
    double x0 = RoundTwips(left);
    double y0 = RoundTwips(top);
    bool moved = false;
    // A half or a quarter: multiplying by it is exact and much quicker than
    // dividing at every step.
    const double share = 1.0 / divisor;
    moving_[slot] = true;
    while (left < tx) {
        left = std::min(left + std::max(1.0, (tx - x0) * share), tx);
        top = std::min(top + std::max(1.0, (ty - y0) * share), ty);
        x0 = RoundTwips(left);
        y0 = RoundTwips(top);
        moved = true;
        if (animated) {
            sprite.Left = left;
            sprite.Top = top;
            sprite.Shown = true;
            const double across = shiftedAcross_;
            port_.Yield(YieldKind::AnimationStep);
            // A relayout while the window had the floor moved the card and
            // its target across.
            const double shift = shiftedAcross_ - across;
            tx += shift;
            x0 += shift;
            left = sprite.Left;
            top = sprite.Top;
        }
    }
    moving_[slot] = false;
    sprite.Left = left;
    sprite.Top = top;
    if (moved) sprite.Shown = true;
    if (divisor == 2) {
        sprite.Left = tx;
        sprite.Top = ty;
    }
}

void TableModel::DropCards(int16_t slot1, int16_t slot2) {
    const bool animated = Animated();
    const double step = kCardHeight / 4;
    Sprite& first = picture_.Sprites[slot1];
    Sprite* second = slot2 != kNoSlot ? &picture_.Sprites[slot2] : nullptr;
    moving_[slot1] = true;
    if (second) moving_[slot2] = true;
    double y1 = first.Top;
    double y2 = second ? second->Top : 0;
    // The client height is read afresh after every step the window sees:
    // it may be resized while the cards fall.
    double bottom = port_.ClientHeight();
    while (y1 < bottom || (second && y2 < bottom)) {
        first.Top = y1 + step;
        y1 = RoundTwips(first.Top);
        first.Shown = true;
        if (second) {
            second->Top = y2 + step;
            y2 = RoundTwips(second->Top);
            second->Shown = true;
        }
        if (animated) {
            port_.Yield(YieldKind::AnimationStep);
            bottom = port_.ClientHeight();
        }
    }
    moving_[slot1] = false;
    if (second) moving_[slot2] = false;
}

void TableModel::SlideBack(int16_t slot, int32_t left, int32_t top, int divisor) {
    const bool animated = Animated();
    Sprite& sprite = picture_.Sprites[slot];
    double x = sprite.Left;
    double y = sprite.Top;
    moving_[slot] = true;
    while (sprite.Left > left) {
        sprite.Shown = false;
        sprite.Left = std::max(sprite.Left - std::max(1.0, (x - left) / divisor), double(left));
        sprite.Top = std::max(sprite.Top - std::max(1.0, (y - top) / divisor), double(top));
        x = sprite.Left;
        y = sprite.Top;
        sprite.Shown = true;
        const double across = shiftedAcross_;
        AnimationStep(animated);
        const double shift = shiftedAcross_ - across;
        if (shift != 0) {
            left += static_cast<int32_t>(shift);
            x += shift;
        }
    }
    moving_[slot] = false;
    // The turned card lands exactly on its place in the hand; the card going
    // back to the current-card spot is brought there by the clamps.
    if (divisor == 2) {
        sprite.Left = left;
        sprite.Top = top;
    }
}

void TableModel::RaiseCards(const LastMoveRecord& move) {
    const bool animated = Animated();
    const double step = kCardHeight / 4;
    const int16_t slot1 = move.Card1;
    const int16_t slot2 = move.Card2;
    MovePlaces places = UndoPlaces(move);
    double t1 = picture_.Sprites[slot1].Top;
    double t2 = slot2 != kNoSlot ? picture_.Sprites[slot2].Top : places.Top2;
    moving_[slot1] = true;
    if (slot2 != kNoSlot) moving_[slot2] = true;
    while (t1 > places.Top1 || t2 > places.Top2) {
        Sprite& first = picture_.Sprites[slot1];
        first.Shown = false;
        first.Top = std::max(t1 - step, double(places.Top1));
        t1 = first.Top;
        first.Shown = true;
        if (slot2 != kNoSlot) {
            Sprite& second = picture_.Sprites[slot2];
            second.Shown = false;
            second.Top = std::max(t2 - step, double(places.Top2));
            t2 = second.Top;
            second.Shown = true;
        }
        AnimationStep(animated);
        // A relayout may have moved the rows the cards rise to.
        places = UndoPlaces(move);
    }
    // Each card rests on its row, also when a relayout lowered the row
    // below a card already on its way up.
    picture_.Sprites[slot1].Top = places.Top1;
    moving_[slot1] = false;
    if (slot2 != kNoSlot) {
        picture_.Sprites[slot2].Top = places.Top2;
        moving_[slot2] = false;
    }
}

void TableModel::ShakeWindow(int32_t amplitude) {
    if (port_.Minimized() || port_.Maximized()) return;
    const double home = RoundTwips(port_.WindowTop());
    int sign = 1;
    for (int i = 0; i < 4; ++i) {
        port_.SetWindowTop(home + static_cast<double>(amplitude) * sign);
        port_.Yield(YieldKind::ShakeStep);
        port_.SetWindowTop(home);
        port_.Yield(YieldKind::ShakeStep);
        sign = -sign;
    }
}

}  // namespace tessary
