// New game, retry and the deal.
#include "engine/game.h"

namespace tessary {

Game::Game(GameHost& host, std::unique_ptr<DrawSource> draws)
    : host_(host), draws_(draws ? std::move(draws) : std::make_unique<ClockSeededDraws>()) {}

Outcome Game::NewGame() {
    ShuffleDeck();
    DealCards();
    return Shows(TableMove::Deal);
}

Outcome Game::Retry() {
    InitGame();
    State.Retried = true;
    DealCards();
    return Shows(TableMove::Retry);
}

Outcome Game::DealDeck(const std::array<CardCode, kSlotCount>& deck) {
    InitGame();
    State.Deck = deck;
    DealCards();
    return Shows(TableMove::Deal);
}

Outcome Game::RedealIfUntouched() {
    if (State.Touched || State.Retried) return {};
    InitGame();
    DealCards();
    return Shows(TableMove::Deal);
}

void Game::ShuffleDeck() {
    InitGame();
    draws_->Reseed();
    // A deck the host does not deal is followed by the next one of the
    // same stream.
    do {
        DrawDeck();
    } while (!host_.MayDeal(State.Deck));
}

void Game::DrawDeck() {
    State.Deck.fill(CardCode());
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
    State.Touched = false;
    State.Message = TableMessage::None;
    State.GameOverFlag = false;
    State.Hand.fill(CardCode());
    State.Discard.fill(CardCode());
    State.CurrentCard.clear();
    State.Picked.fill(false);
    State.OnTable.fill(false);
    State.Retried = false;
    State.PendingResult = PendingResult::None;
    State.LastMove = LastMoveRecord{};
    State.HandCount = kHandSlots;
    State.DiscardCount = 0;
    State.FieldCount = kFieldSlots;
    State.PassesLeft = 3;
    State.Score = 0;
}

void Game::DealCards() {
    for (int k = 0; k < kHandSlots; ++k) State.Hand[k] = State.Deck[kFirstHandSlot + k];
    // The bottom row of the field lies face up, the rest face down; the hand
    // lies face down.
    for (int16_t s = 0; s < kSlotCount; ++s) {
        State.Covered[s] = s <= 20 || IsHandSlot(s);
        State.OnTable[s] = true;
    }
    CheckInvariants();
}

}  // namespace tessary
