// New game, retry and the deal.
#include "engine/game.h"

namespace tessary {

Game::Game(TableOps& table, GameHost& host, std::unique_ptr<DrawSource> draws)
    : table_(table),
      host_(host),
      draws_(draws ? std::move(draws) : std::make_unique<ClockSeededDraws>()) {}

void Game::NewGame() {
    ShuffleDeck();
    DealCards();
}

void Game::Retry() {
    InitGame();
    // Let the emptied table show before the same cards are dealt again.
    table_.Yield(YieldKind::Plain);
    State.Retried = kTrue;
    DealCards();
}

void Game::RedealIfUntouched() {
    if (table_.RetryEnabled() || State.Retried) return;
    InitGame();
    DealCards();
}

void Game::ShuffleDeck() {
    InitGame();
    State.Deck.fill(CardCode());
    draws_->Reseed();
    // Slots fill in order 0..51, each with the next card not drawn before;
    // a draw of a card already in the deck is dropped.
    std::array<bool, kSlotCount + 1> inDeck{};
    int filled = 0;
    while (filled < kSlotCount) {
        const float u = draws_->Next();
        const int n = static_cast<int>(static_cast<double>(u) * 52.0 + 1.0);
        if (n < 1 || n > 52 || inDeck[n]) continue;  // only a broken source gives n out of range
        inDeck[n] = true;
        State.Deck[filled++] = CardFromNumber(n);
    }
}

void Game::InitGame() {
    table_.SetRetryEnabled(false);
    table_.SetUndoEnabled(false);
    table_.HideMessages();
    State.GameOverFlag = kFalse;
    State.Hand.fill(CardCode());
    State.Discard.fill(CardCode());
    State.CurrentCard.clear();
    State.Picked.fill(kFalse);
    for (int16_t s = 0; s < kSlotCount; ++s) {
        table_.HideSprite(s);
        OnTable[s] = false;
    }
    State.Retried = kFalse;
    State.PendingResult = -1;
    State.LastMove = LastMoveRecord{};
    State.HandCount = kHandSlots;
    State.DiscardCount = 0;
    State.FieldCount = kFieldSlots;
    State.PassesLeft = 3;
    State.Score = 0;
}

void Game::DealCards() {
    for (int k = 0; k < kHandSlots; ++k) State.Hand[k] = State.Deck[kFirstHandSlot + k];
    table_.PlaceHandSpot();
    // Ascending slots: a lower row ends above the row it overlaps.
    for (int16_t s = 0; s < kFieldSlots; ++s) {
        table_.HideSprite(s);
        const TwipPoint place = table_.FieldSlotPlace(s);
        table_.MoveSprite(s, place.Left, place.Top);
        const bool faceDown = s <= 20;
        table_.DrawCard(s, faceDown ? kTrue : kFalse, RasterOp::SrcCopy, State.Deck[s]);
        State.Covered[s] = faceDown ? kTrue : kFalse;
        table_.BringToFront(s);
        table_.ShowSprite(s);
        OnTable[s] = true;
    }
    // Descending slots: slot 28, the first card to turn, ends on top.
    for (int16_t s = kLastSlot; s >= kFirstHandSlot; --s) {
        table_.HideSprite(s);
        const TwipPoint place = table_.HandStackPlace(static_cast<int16_t>(s - kFirstHandSlot));
        table_.MoveSprite(s, place.Left, place.Top);
        table_.DrawCard(s, kTrue, RasterOp::SrcCopy, State.Deck[s]);
        table_.BringToFront(s);
        table_.ShowSprite(s);
        State.Covered[s] = kTrue;
        OnTable[s] = true;
    }
    table_.PlaceStatusLabels();
    table_.ShowStatus(State);
}

}  // namespace tessary
