// New game, retry and the deal.
#include "engine/game.h"

namespace tessary {

Game::Game(GameHost& host, std::unique_ptr<DrawSource> draws)
    : host_(host), draws_(draws ? std::move(draws) : std::make_unique<ClockSeededDraws>()) {}

RuleReport Game::NewGame() {
    ShuffleDeck();
    DealCards();
    return Shows(TableMove::Deal);
}

RuleReport Game::Retry() {
    InitGame();
    state_.Retried = true;
    DealCards();
    return Shows(TableMove::Retry);
}

RuleReport Game::DealDeck(const std::array<CardCode, kSlotCount>& deck) {
    InitGame();
    state_.Deck = deck;
    DealCards();
    return Shows(TableMove::Deal);
}

RuleReport Game::SetUpPosition(const GameState& position) {
    state_ = position;
    state_.LastMove = LastMoveRecord{};
    CheckInvariants();
    return Shows(TableMove::Deal);
}

RuleReport Game::RedealIfUntouched() {
    if (state_.Touched || state_.Retried) return {};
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
    } while (!host_.MayDeal(state_.Deck));
}

void Game::DrawDeck() {
    state_.Deck.fill(CardCode());
    // Slots fill in order 0..51, each with the next card not drawn before;
    // a draw of a card already in the deck is dropped.
    std::array<bool, kSlotCount + 1> inDeck{};
    int filled = 0;
    while (filled < kSlotCount) {
        const float u = draws_->Next();
        const int n = static_cast<int>(static_cast<double>(u) * 52.0 + 1.0);
        if (n < 1 || n > 52 || inDeck[n]) continue;  // only a broken source gives n out of range
        inDeck[n] = true;
        state_.Deck[filled++] = CardFromNumber(n);
    }
}

void Game::InitGame() {
    state_.Touched = false;
    state_.Message = TableMessage::None;
    state_.GameOverFlag = false;
    state_.Hand.fill(CardCode());
    state_.Discard.fill(CardCode());
    state_.CurrentCard.clear();
    state_.Picked.fill(false);
    state_.OnTable.fill(false);
    state_.Retried = false;
    state_.PendingResult = PendingResult::None;
    state_.LastMove = LastMoveRecord{};
    state_.HandCount = kHandSlots;
    state_.DiscardCount = 0;
    state_.FieldCount = kFieldSlots;
    state_.PassesLeft = 3;
    state_.Score = 0;
}

void Game::DealCards() {
    for (int k = 0; k < kHandSlots; ++k) state_.Hand[k] = state_.Deck[kFirstHandSlot + k];
    // The bottom row of the field lies face up, the rest face down; the hand
    // lies face down.
    for (int16_t s = 0; s < kSlotCount; ++s) {
        state_.Covered[s] = s <= 20 || IsHandSlot(s);
        state_.OnTable[s] = true;
    }
    CheckInvariants();
}

}  // namespace tessary
