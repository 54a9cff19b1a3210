// Card moves and the window shake as exact step sequences. Between steps the
// window may repaint (when the animation option is on); no step is ever
// skipped, so the end positions are the same with or without animation.
#include <algorithm>

#include "table/model/table_model.h"

namespace tessary {

using namespace measure;

void TableModel::SlideCard(int16_t slot, double tx, double ty, int divisor) {
    const bool animated = Animated();
    // The slide to the discard pile runs in front of everything; a hand card
    // is already the top of the hand stack.
    if (divisor == 4) BringToFront(slot);
    Sprite& sprite = sprites_[slot];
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
            port_.Yield(YieldKind::AnimationStep);
            // A relayout while the window had the floor may have moved it.
            left = sprite.Left;
            top = sprite.Top;
        }
    }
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
    Sprite& first = sprites_[slot1];
    Sprite* second = slot2 != kNoSlot ? &sprites_[slot2] : nullptr;
    double y1 = first.Top;
    double y2 = second ? second->Top : 0;
    // The client height is read afresh at every test: the window may be
    // resized while the cards fall.
    while (y1 < port_.ClientHeight() || (second && y2 < port_.ClientHeight())) {
        first.Top = y1 + step;
        y1 = RoundTwips(first.Top);
        first.Shown = true;
        if (second) {
            second->Top = y2 + step;
            y2 = RoundTwips(second->Top);
            second->Shown = true;
        }
        AnimationStep(animated);
    }
}

void TableModel::SlideBack(int16_t slot, int32_t left, int32_t top, int divisor) {
    const bool animated = Animated();
    Sprite& sprite = sprites_[slot];
    double x = sprite.Left;
    double y = sprite.Top;
    while (sprite.Left > left) {
        sprite.Shown = false;
        sprite.Left = std::max(sprite.Left - std::max(1.0, (x - left) / divisor), double(left));
        sprite.Top = std::max(sprite.Top - std::max(1.0, (y - top) / divisor), double(top));
        x = sprite.Left;
        y = sprite.Top;
        sprite.Shown = true;
        AnimationStep(animated);
    }
    // The turned card lands exactly on its place in the hand; the card going
    // back to the current-card spot is brought there by the clamps.
    if (divisor == 2) {
        sprite.Left = left;
        sprite.Top = top;
    }
}

void TableModel::RaiseCards(int16_t slot1, int32_t top1, int16_t slot2, int32_t top2) {
    const bool animated = Animated();
    const double step = kCardHeight / 4;
    double t1 = sprites_[slot1].Top;
    double t2 = slot2 != kNoSlot ? sprites_[slot2].Top : top2;
    while (t1 > top1 || t2 > top2) {
        Sprite& first = sprites_[slot1];
        first.Shown = false;
        first.Top = std::max(t1 - step, double(top1));
        t1 = first.Top;
        first.Shown = true;
        if (slot2 != kNoSlot) {
            Sprite& second = sprites_[slot2];
            second.Shown = false;
            second.Top = std::max(t2 - step, double(top2));
            t2 = second.Top;
            second.Shown = true;
        }
        AnimationStep(animated);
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
