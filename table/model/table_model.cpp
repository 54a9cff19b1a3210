#include "table/model/table_model.h"

#include <algorithm>

#include "engine/queries.h"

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
    for (int16_t s = 0; s < kSlotCount; ++s) picture_.Stacking[s] = s;
    for (int i = 0; i < 5; ++i) picture_.Rest.Labels[i].Line = i;
    MessageLabel& clear = picture_.Rest.ClearMessage;
    clear.Text = "Clear";
    clear.PointSize = kClearPoints;
    clear.Colour = colour::kClearMessage;
    MessageLabel& gameOver = picture_.Rest.GameOver;
    gameOver.Text = kGameOverText;
    gameOver.PointSize = kGameOverPoints;
    gameOver.Colour = colour::kGameOver;
}

PixelRect TableModel::SpritePixels(int16_t slot) const {
    const Sprite& s = picture_.Sprites[slot];
    return ToPixels(s.Left, s.Top, kCardWidth, kCardHeight);
}

PixelRect TableModel::HandSpotPixels() const {
    return ToPixels(Spot().Left, Spot().Top, kCardWidth, kCardHeight);
}

int16_t TableModel::SpriteAt(int x, int y) const {
    for (auto it = picture_.Stacking.rbegin(); it != picture_.Stacking.rend(); ++it) {
        if (picture_.Sprites[*it].Shown && SpritePixels(*it).Contains(x, y)) return *it;
    }
    return kNoSlot;
}

bool TableModel::HandSpotTakesPressAt(int x, int y) const {
    return Spot().Enabled && HandSpotPixels().Contains(x, y) && SpriteAt(x, y) == kNoSlot;
}

void TableModel::BringToFront(int16_t slot) {
    auto& stacking = picture_.Stacking;
    auto it = std::find(stacking.begin(), stacking.end(), slot);
    std::rotate(it, it + 1, stacking.end());
}

TwipPoint TableModel::HandStackPlace(int handIndex) const {
    return HandStackPlaceFrom({Spot().Left, Spot().Top}, handIndex);
}

TwipPoint TableModel::CurrentCardPlace() const {
    return {Spot().Left + kCardWidth + kCurrentCardGap, Spot().Top};
}

TwipPoint TableModel::DiscardPlace() const {
    // As far from the right edge as the hand spot is from the left edge.
    return {port_.ClientWidth() - (Spot().Left + kCardWidth), Spot().Top};
}

void TableModel::LayOutTable(const GameState& state) {
    geometry_ = ComputeGeometry(port_.ClientWidth(), port_.ClientHeight());
    const TwipPoint spot = HandSpotPlace(geometry_);
    HandSpotState& spotState = picture_.Rest.Spot;
    spotState.Left = spot.Left;
    spotState.Top = spot.Top;
    auto place = [this](int16_t slot, TwipPoint at) {
        picture_.Sprites[slot].Left = at.Left;
        picture_.Sprites[slot].Top = at.Top;
        BringToFront(slot);
    };
    // Ascending slots: a lower row ends above the row it overlaps.
    for (int16_t s = 0; s < kFieldSlots; ++s) place(s, FieldPlace(geometry_, s));
    // Descending slots: the first card to turn ends on top. A card that has
    // left the hand lies where it lay at the deal until it is placed below.
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        const int dealt = s - kFirstHandSlot;
        int entry = dealt;
        if (state.Hand[dealt] != state.Deck[s]) {
            const auto found = std::find(state.Hand.begin(), state.Hand.end(), state.Deck[s]);
            if (found != state.Hand.end()) entry = static_cast<int>(found - state.Hand.begin());
        }
        place(s, HandStackPlace(entry));
    }
    // The discard pile from its bottom card up, then the current card.
    for (int i = 0; i < state.DiscardCount; ++i) {
        place(SlotOfHandCard(state, state.Discard[i]), DiscardPlace());
    }
    if (const int16_t current = CurrentCardSlot(state); current != kNoSlot) {
        place(current, CurrentCardPlace());
    }
    for (StatusLabel& label : picture_.Rest.Labels) {
        const TwipPoint at = StatusLabelPlace(geometry_, label.Line);
        label.Left = at.Left;
        label.Top = at.Top;
        label.Shown = true;
    }
}

void TableModel::GatherHand(const GameState& state) {
    // The highest slot first, so that the next card to turn ends on top.
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        if (!state.OnTable[s]) continue;
        const auto entry = std::find(state.Hand.begin(), state.Hand.end(), state.Deck[s]);
        const TwipPoint place = HandStackPlace(static_cast<int>(entry - state.Hand.begin()));
        picture_.Sprites[s].Left = place.Left;
        picture_.Sprites[s].Top = place.Top;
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
                                                        : Spot().Top);
        };
        places.Left1 = RoundTwips(picture_.Sprites[move.Card1].Left);
        places.Top1 = topOf(move.Card1, move.From1);
        if (move.Card2 != kNoSlot) {
            places.Left2 = RoundTwips(picture_.Sprites[move.Card2].Left);
            places.Top2 = topOf(move.Card2, move.From2);
        }
    }
    return places;
}

void TableModel::Show(const RuleReport& report, const GameState& state) {
    // The marker the last turn of a pass leaves shows as its card slides off.
    ShowHandSpot(state);
    switch (report.Shown) {
        case TableMove::None:
            break;
        case TableMove::Deal:
            LayOutTable(state);
            break;
        case TableMove::Retry:
            // The emptied table shows before the same cards are dealt again.
            for (Sprite& sprite : picture_.Sprites) sprite.Shown = false;
            ShowMessage(TableMessage::None);
            port_.Yield(YieldKind::Plain);
            LayOutTable(state);
            break;
        case TableMove::Removal:
            for (const int16_t slot : {report.Card1, report.Card2}) {
                if (slot != kNoSlot) SetPicture(slot, state);
            }
            DropCards(report.Card1, report.Card2);
            break;
        case TableMove::Turn:
            TurnCards(report, state);
            break;
        case TableMove::NextPass:
            GatherHand(state);
            break;
        case TableMove::UndoTurn:
            TakeBackTurn(report, state);
            break;
        case TableMove::UndoRemoval:
            TakeBackRemoval(report, state);
            break;
    }
    ShowState(state, report);
}

void TableModel::SetPicture(int16_t slot, const GameState& state) {
    CardPicture& picture = picture_.Sprites[slot].Picture;
    picture.Back = state.Covered[slot];
    picture.Code = state.Deck[slot];
    picture.Inverted = state.Picked[slot];
}

void TableModel::ShowCard(int16_t slot, const GameState& state) {
    picture_.Sprites[slot].Shown = state.OnTable[slot];
    SetPicture(slot, state);
}

void TableModel::ShowState(const GameState& state, const RuleReport& report) {
    // A pick or an unpick names the cards it changed: only they can differ
    // from the state. After anything else every card is taken from it.
    if (report.Shown == TableMove::None && report.Card1 != kNoSlot) {
        for (const int16_t slot : {report.Card1, report.Card2}) {
            if (slot != kNoSlot) ShowCard(slot, state);
        }
    } else {
        for (int16_t s = 0; s < kSlotCount; ++s) ShowCard(s, state);
    }
    ShowStatus(state);
    ShowMessage(state.Message);
    picture_.RetryEnabled = state.Touched;
    picture_.UndoEnabled = state.UndoOffered();
}

void TableModel::ShowHandSpot(const GameState& state) {
    HandSpotState& spot = picture_.Rest.Spot;
    spot.Mark = state.HandSpot;
    spot.Enabled = state.HandSpot == HandSpotOffer::NextPass;
}

void TableModel::ShowStatus(const GameState& state) {
    auto& labels = picture_.Rest.Labels;
    const std::array<int64_t, 5> values = StatusValues(state);
    for (int i = 0; i < 5; ++i) labels[i].Value = values[i];
    labels[4].Colour = state.Score < 0 ? colour::kNegativeScore : labels[0].Colour;
}

void TableModel::ShowMessage(TableMessage message) {
    // A message is fitted and placed when it appears, and stays where it
    // was put until it goes.
    TablePicture::Surroundings& rest = picture_.Rest;
    if (message == rest.Message) return;
    rest.Message = message;
    MessageLabel& clear = rest.ClearMessage;
    MessageLabel& gameOver = rest.GameOver;
    clear.Shown = false;
    gameOver.Shown = false;
    if (message == TableMessage::Cleared || message == TableMessage::Perfect) {
        // Both sizes are set every time, so a plain clear after a perfect
        // game is as large as ever.
        const bool perfect = message == TableMessage::Perfect;
        clear.Text = perfect ? kPerfectText : kClearText;
        clear.PointSize = perfect ? kPerfectPoints : kClearPoints;
        const TwipSize fitted = port_.MeasureMessage(clear.Text, clear.PointSize);
        clear.Height = fitted.Height;
        clear.Left = 0;
        clear.Width = port_.ClientWidth();
        clear.Top = (port_.ClientHeight() - clear.Height) / 2;
        clear.Shown = true;
    } else if (message == TableMessage::NoMoveLeft) {
        const TwipSize fitted = port_.MeasureMessage(gameOver.Text, gameOver.PointSize);
        gameOver.Height = fitted.Height;
        gameOver.Left = 0;
        gameOver.Top = 0;
        gameOver.Width = port_.ClientWidth();
        gameOver.Shown = true;
    }
}

}  // namespace tessary
