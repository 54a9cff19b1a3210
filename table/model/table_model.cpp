#include "table/model/table_model.h"

#include <algorithm>

namespace tessary {

using namespace measure;

namespace {
constexpr const char* kClearText = "Game Clear";
constexpr const char* kPerfectText = "Congratulations!\r\nPerfect Game";
constexpr const char* kGameOverText = "GameOver";
constexpr int kClearPoints = 72;
constexpr int kPerfectPoints = 36;
constexpr int kGameOverPoints = 24;
}  // namespace

TableModel::TableModel(WindowPort& port, const TableHost& host) : port_(port), host_(host) {
    labelValues_.fill(std::numeric_limits<int64_t>::min());
    labelTexts_ = labelValues_;
    for (int16_t s = 0; s < kSlotCount; ++s) stacking_[s] = s;
    clearMessage_.Text = "Clear";
    clearMessage_.PointSize = kClearPoints;
    clearMessage_.Colour = colour::kClearMessage;
    gameOver_.Text = kGameOverText;
    gameOver_.PointSize = kGameOverPoints;
    gameOver_.Colour = colour::kGameOver;
}

PixelRect TableModel::ToPixels(double left, double top, double width, double height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

PixelRect TableModel::SpritePixels(int16_t slot) const {
    const Sprite& s = sprites_[slot];
    return ToPixels(s.Left, s.Top, kCardWidth, kCardHeight);
}

PixelRect TableModel::HandSpotPixels() const {
    return ToPixels(spot_.Left, spot_.Top, kCardWidth, kCardHeight);
}

int16_t TableModel::SpriteAt(int x, int y) const {
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if (sprites_[*it].Shown && SpritePixels(*it).Contains(x, y)) return *it;
    }
    return kNoSlot;
}

bool TableModel::HandSpotTakesPressAt(int x, int y) const {
    return spot_.Enabled && HandSpotPixels().Contains(x, y) && SpriteAt(x, y) == kNoSlot;
}

void TableModel::BringToFront(int16_t slot) {
    auto it = std::find(stacking_.begin(), stacking_.end(), slot);
    std::rotate(it, it + 1, stacking_.end());
}

TwipPoint TableModel::HandStackPlace(int handIndex) const {
    return HandStackPlaceFrom({spot_.Left, spot_.Top}, handIndex);
}

TwipPoint TableModel::CurrentCardPlace() const {
    return {spot_.Left + kCardWidth + kCurrentCardGap, spot_.Top};
}

void TableModel::LayOutDeal() {
    geometry_ = ComputeGeometry(port_.ClientWidth(), port_.ClientHeight());
    const TwipPoint spot = HandSpotPlace(geometry_);
    spot_.Left = spot.Left;
    spot_.Top = spot.Top;
    // Ascending slots: a lower row ends above the row it overlaps.
    for (int16_t s = 0; s < kFieldSlots; ++s) {
        const TwipPoint place = FieldPlace(geometry_, s);
        sprites_[s].Left = place.Left;
        sprites_[s].Top = place.Top;
        BringToFront(s);
    }
    // Descending slots: slot 28, the first card to turn, ends on top.
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        const TwipPoint place = HandStackPlace(s - kFirstHandSlot);
        sprites_[s].Left = place.Left;
        sprites_[s].Top = place.Top;
        BringToFront(s);
    }
    for (int i = 0; i < 5; ++i) {
        const TwipPoint place = StatusLabelPlace(geometry_, i);
        labels_[i].Left = place.Left;
        labels_[i].Top = place.Top;
        labels_[i].Shown = true;
    }
}

void TableModel::GatherHand(const GameState& state) {
    // The highest slot first, so that the next card to turn ends on top.
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        if (!state.OnTable[s]) continue;
        const auto entry = std::find(state.Hand.begin(), state.Hand.end(), state.Deck[s]);
        const TwipPoint place = HandStackPlace(static_cast<int>(entry - state.Hand.begin()));
        sprites_[s].Left = place.Left;
        sprites_[s].Top = place.Top;
        BringToFront(s);
    }
}

MovePlaces TableModel::UndoPlaces(const LastMoveRecord& move) const {
    MovePlaces places;
    if (move.Kind == MoveKind::Turn) {
        const TwipPoint hand = HandStackPlace(move.HandIndex);
        places.Left1 = RoundTwips(hand.Left);
        places.Top1 = RoundTwips(hand.Top);
        if (move.Card2 != kNoSlot) {
            const TwipPoint current = CurrentCardPlace();
            places.Left2 = RoundTwips(current.Left);
            places.Top2 = RoundTwips(current.Top);
        }
    } else if (move.Kind == MoveKind::Removal) {
        // A removed card fell straight down from where it lay: a field card
        // from its row, a hand card from the height of the hand spot.
        auto topOf = [this](int16_t slot, CardOrigin from) {
            return RoundTwips(from == CardOrigin::Field ? FieldPlace(geometry_, slot).Top
                                                        : spot_.Top);
        };
        places.Left1 = RoundTwips(sprites_[move.Card1].Left);
        places.Top1 = topOf(move.Card1, move.From1);
        if (move.Card2 != kNoSlot) {
            places.Left2 = RoundTwips(sprites_[move.Card2].Left);
            places.Top2 = topOf(move.Card2, move.From2);
        }
    }
    return places;
}

void TableModel::Show(const Outcome& outcome, const GameState& state) {
    // A move sets sprites' visibility and pictures of its own on the way.
    spritesMoved_ = spritesMoved_ || outcome.Shown != TableMove::None;
    if (outcome.Shown != TableMove::None) {
        // While cards move, Undo waits for the move to end.
        ShowMenus(state.Touched, false);
    }
    // The marker the last turn of a pass leaves shows as its card slides off.
    ShowHandSpot(state);
    switch (outcome.Shown) {
        case TableMove::None:
            break;
        case TableMove::Deal:
            LayOutDeal();
            break;
        case TableMove::Retry:
            // The emptied table shows before the same cards are dealt again.
            for (Sprite& sprite : sprites_) sprite.Shown = false;
            ShowMessage(TableMessage::None);
            port_.Yield(YieldKind::Plain);
            LayOutDeal();
            break;
        case TableMove::Removal:
            for (const int16_t slot : {outcome.Card1, outcome.Card2}) {
                if (slot != kNoSlot) SetPicture(slot, state);
            }
            DropCards(outcome.Card1, outcome.Card2);
            break;
        case TableMove::Turn:
            TurnCards(outcome, state);
            break;
        case TableMove::NextPass:
            GatherHand(state);
            break;
        case TableMove::UndoTurn:
            TakeBackTurn(outcome, state);
            break;
        case TableMove::UndoRemoval:
            TakeBackRemoval(outcome, state);
            break;
    }
    ShowState(state, outcome);
}

void TableModel::SetPicture(int16_t slot, const GameState& state) {
    CardPicture& picture = sprites_[slot].Picture;
    picture.Back = state.Covered[slot];
    picture.Code = state.Deck[slot];
    picture.Inverted = state.Picked[slot];
}

void TableModel::ShowState(const GameState& state, const Outcome& outcome) {
    // A pick or an unpick names the cards it changed: only they are shown
    // again. Otherwise the sprites are gone through when a fact they show
    // differs from what they show now.
    if (outcome.Shown == TableMove::None && outcome.Card1 != kNoSlot) {
        for (const int16_t slot : {outcome.Card1, outcome.Card2}) {
            if (slot == kNoSlot) continue;
            sprites_[slot].Shown = state.OnTable[slot];
            SetPicture(slot, state);
            shownFacts_.Picked[slot] = state.Picked[slot];
        }
    } else if (state.OnTable != shownFacts_.OnTable || state.Covered != shownFacts_.Covered ||
               state.Picked != shownFacts_.Picked || state.Deck != shownFacts_.Deck ||
               spritesMoved_) {
        for (int16_t s = 0; s < kSlotCount; ++s) {
            sprites_[s].Shown = state.OnTable[s];
            SetPicture(s, state);
        }
        shownFacts_ = {state.OnTable, state.Covered, state.Picked, state.Deck};
        spritesMoved_ = false;
    }
    ShowStatus(state);
    ShowMessage(state.Message);
    ShowMenus(state.Touched, state.UndoOffered());
}

void TableModel::ShowHandSpot(const GameState& state) {
    spot_.Mark = state.HandSpot;
    spot_.Enabled = state.HandSpot == HandSpotOffer::NextPass;
}

void TableModel::ShowStatus(const GameState& state) {
    labelValues_ = StatusValues(state);
    labels_[4].Colour = state.Score < 0 ? colour::kNegativeScore : labels_[0].Colour;
}

const std::array<StatusLabel, 5>& TableModel::Labels() const {
    for (int i = 0; i < 5; ++i) {
        if (labelTexts_[i] == labelValues_[i]) continue;
        labelTexts_[i] = labelValues_[i];
        labels_[i].Text = StatusLine(i, labelValues_[i]);
    }
    return labels_;
}

void TableModel::ShowMessage(TableMessage message) {
    // A message is fitted and placed when it appears, and stays where it
    // was put until it goes.
    if (message == shownMessage_) return;
    shownMessage_ = message;
    clearMessage_.Shown = false;
    gameOver_.Shown = false;
    if (message == TableMessage::Cleared || message == TableMessage::Perfect) {
        // Both sizes are set every time, so a plain clear after a perfect
        // game is as large as ever.
        const bool perfect = message == TableMessage::Perfect;
        clearMessage_.Text = perfect ? kPerfectText : kClearText;
        clearMessage_.PointSize = perfect ? kPerfectPoints : kClearPoints;
        const TwipSize fitted = port_.MeasureMessage(clearMessage_.Text, clearMessage_.PointSize);
        clearMessage_.Height = fitted.Height;
        clearMessage_.Left = 0;
        clearMessage_.Width = port_.ClientWidth();
        clearMessage_.Top = (port_.ClientHeight() - clearMessage_.Height) / 2;
        clearMessage_.Shown = true;
    } else if (message == TableMessage::NoMoveLeft) {
        const TwipSize fitted = port_.MeasureMessage(gameOver_.Text, gameOver_.PointSize);
        gameOver_.Height = fitted.Height;
        gameOver_.Left = 0;
        gameOver_.Top = 0;
        gameOver_.Width = port_.ClientWidth();
        gameOver_.Shown = true;
    }
}

void TableModel::ShowMenus(bool retry, bool undo) {
    if (retryEnabled_ == retry && undoEnabled_ == undo) return;
    retryEnabled_ = retry;
    undoEnabled_ = undo;
    port_.MenusChanged();
}

}  // namespace tessary
