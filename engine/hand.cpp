// Turning the hand onto the current-card spot and the discard pile.
#include "base/twips.h"
#include "engine/game.h"
#include "engine/queries.h"

namespace tessary {

namespace {
constexpr double kCurrentCardGap = 300;
}  // namespace

bool Game::TurnHandCard(int16_t slot) {
    if (PickedCount(State) > 0) {
        host_.Beep();
        return false;
    }
    const int k = TopOfHand(State);
    int last = -1;
    for (int n = kHandSlots - 1; n >= 0; --n) {
        if (!State.Hand[n].empty()) {
            last = n;
            break;
        }
    }
    if (k == last) {
        --State.PassesLeft;
        table_.SetHandSpotMarker(
            MarkerAfterLastTurn(State.PassesLeft, State.HandCount + State.DiscardCount));
    }

    LastMoveRecord& move = State.LastMove;
    move.Kind = MoveKind::Turn;
    const TwipPoint spot = table_.HandSpot();
    const double spotWidth = table_.HandSpotWidth();
    if (!State.CurrentCard.empty()) {
        const int16_t current = CurrentCardSlot(State);
        move.Card2 = current;
        move.Left2 = RoundTwips(table_.SpriteLeft(current));
        move.Top2 = RoundTwips(table_.SpriteTop(current));
        move.From2 = from::kCurrent;
        table_.BringToFront(current);
        const double discardLeft = table_.ClientWidth() - (spot.Left + spotWidth);
        table_.SlideCard(current, discardLeft, spot.Top, 4);
        for (auto& entry : State.Discard) {
            if (entry.empty()) {
                entry = State.CurrentCard;
                break;
            }
        }
        --State.HandCount;
        ++State.DiscardCount;
    }
    move.Card1 = slot;
    move.Left1 = RoundTwips(table_.SpriteLeft(slot));
    move.Top1 = RoundTwips(table_.SpriteTop(slot));
    move.From1 = from::kHand;
    table_.SlideCard(slot, spot.Left + spotWidth + kCurrentCardGap, spot.Top, 2);
    table_.DrawCard(slot, kFalse, RasterOp::SrcCopy, State.Deck[slot]);
    State.Covered[slot] = kFalse;
    State.CurrentCard = State.Hand[k];
    State.Hand[k].clear();

    const Settings options = host_.CurrentSettings();
    if (IsOptionOn(options.Shake)) table_.ShakeWindow(ShakeAmplitude(options.ShakeValue));
    DeductPenalty();
    return true;
}

void Game::StartNextPass() {
    if (State.GameOverFlag) return;
    table_.SetUndoEnabled(false);
    State.LastMove = LastMoveRecord{};
    State.Hand.fill(CardCode());
    State.Discard.fill(CardCode());
    State.CurrentCard.clear();
    State.HandCount = static_cast<int16_t>(State.HandCount + State.DiscardCount);
    State.DiscardCount = 0;
    int16_t n = kHandSlots - 1;
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        if (!OnTable[s]) continue;
        table_.HideSprite(s);
        const TwipPoint place = table_.HandStackPlace(n);
        table_.MoveSprite(s, place.Left, place.Top);
        table_.DrawCard(s, kTrue, RasterOp::SrcCopy, State.Deck[s]);
        table_.BringToFront(s);
        table_.ShowSprite(s);
        State.Covered[s] = kTrue;
        // Back in the hand face down: a gathered card is never still picked.
        State.Picked[s] = kFalse;
        State.Hand[n] = State.Deck[s];
        --n;
    }
    table_.ShowStatus(State);
}

}  // namespace tessary
