#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/draw_source.h"
#include "engine/game_host.h"
#include "engine/game_state.h"
#include "engine/outcome.h"

namespace tessary {

// The game: the state of the deal in progress and every rule that changes
// it. The rules only change State and report what moved (an Outcome); the
// table shows it. What the rules ask of the program around them (the clock,
// the score to beat) comes through GameHost, so the game plays the same with
// a window or without one.
class Game {
  public:
    // Without a draw source the game shuffles from a clock-seeded generator.
    explicit Game(GameHost& host, std::unique_ptr<DrawSource> draws = nullptr);

    GameState State;

    // New game, retry, deal.
    Outcome NewGame();
    Outcome Retry();
    void ShuffleDeck();
    void InitGame();
    void DealCards();
    // Deals the deck as it is now (a test's or a script's own deck).
    Outcome DealDeck(const std::array<CardCode, kSlotCount>& deck);
    // The first deal is laid out before the window has its final size:
    // while none of its cards has been pressed, the same cards are dealt
    // again for the table as it is now.
    Outcome RedealIfUntouched();

    // Picking and pairing.
    Outcome PickCard(int16_t slot);
    Outcome MoveCards(int16_t slot1, int16_t slot2);

    // Hand and discard pile. TurnHandCard refuses the turn (with the alert)
    // while a card is picked.
    Outcome TurnHandCard(int16_t slot);
    Outcome StartNextPass();

    // Scoring.
    void ScorePair(int16_t slot1, int16_t slot2, bool add);
    void DeductPenalty();
    void AddBonusScore();

    // End of game: each returns whether the game has just ended.
    bool GameClear();
    bool CheckGameOver();

    // Undo.
    Outcome UndoMove();

    // Input: presses on cards and on the hand spot, and the Undo command.
    // button: 1 primary, 2 secondary, anything else another button.
    Outcome picCard_MouseDown(int16_t slot, int button);
    Outcome picCard_DblClick(int16_t slot);
    Outcome picBase_Click();
    Outcome mnuGameUndo_Click();

  private:
    // Fills Deck from the next draws of the stream.
    void DrawDeck();
    void UncoverSweep();
    void CoverSweep();
    void RecordRemoval(int16_t slot1, int16_t slot2);
    CardOrigin OriginOf(int16_t slot) const;
    void TakeOffTable(int16_t slot);
    void UndoTurn(const LastMoveRecord& move);
    void UndoRemoval(const LastMoveRecord& move);
    void PutBack(int16_t slot, CardOrigin from);
    int PickedCountExcept(int16_t slot) const;
    bool GameOverTestDue() const;
    // What every state must hold between two rules; checked in every build.
    void CheckInvariants() const;

    GameHost& host_;
    std::unique_ptr<DrawSource> draws_;
};

// The two cards of the row below that cover field slot 0..20.
std::array<int16_t, 2> CoveringSlots(int16_t slot);

}  // namespace tessary
