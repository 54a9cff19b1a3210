#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/draw_source.h"
#include "engine/game_host.h"
#include "engine/game_state.h"
#include "engine/pointer_button.h"
#include "engine/rule_report.h"

namespace tessary {

// The game: the state of the deal in progress and every rule that changes
// it. Only the rules write the state; everyone else reads it. The rules
// report what moved (a RuleReport) and the table shows it. What the rules
// ask of the program around them (the clock, the score to beat) comes
// through GameHost, so the game plays the same with a window or without one.
class Game {
  public:
    // Without a draw source the game shuffles from a clock-seeded generator.
    explicit Game(GameHost& host, std::unique_ptr<DrawSource> draws = nullptr);

    const GameState& State() const { return state_; }

    // New game, retry, deal.
    RuleReport NewGame();
    RuleReport Retry();
    void ShuffleDeck();
    void InitGame();
    void DealCards();
    // Deals the deck as it is now (a test's or a script's own deck).
    RuleReport DealDeck(const std::array<CardCode, kSlotCount>& deck);
    // The first deal is laid out before the window has its final size:
    // while none of its cards has been pressed, the same cards are dealt
    // again for the table as it is now.
    RuleReport RedealIfUntouched();
    // A position between two moves, as a test builds it, takes the place of
    // the game: it must hold together (the program stops otherwise), and it
    // leaves nothing to undo.
    RuleReport SetUpPosition(const GameState& position);

    // Picking and pairing.
    RuleReport PickCard(int16_t slot);
    RuleReport MoveCards(int16_t slot1, int16_t slot2);

    // Hand and discard pile. TurnHandCard refuses the turn (with the alert)
    // while a card is picked.
    RuleReport TurnHandCard(int16_t slot);
    RuleReport StartNextPass();

    // Scoring.
    void ScorePair(int16_t slot1, int16_t slot2, bool add);
    void DeductPenalty();
    void AddBonusScore();

    // End of game: each returns whether the game has just ended.
    bool GameClear();
    bool CheckGameOver();
    // The score dialog has closed: the result that waited for it is entered.
    void ScoreDialogClosed();

    // Undo: the state the last move started from comes back (undo.cpp says
    // what an undo keeps of the state the move left).
    RuleReport UndoMove();

    // Input: presses on cards and on the hand spot, and the Undo command.
    RuleReport picCard_MouseDown(int16_t slot, PointerButton button);
    RuleReport picCard_DblClick(int16_t slot);
    RuleReport picBase_Click();
    RuleReport mnuGameUndo_Click();

  private:
    // A turn or a removal begins: the state as it stands is what an undo
    // of it brings back.
    void StartMove() { moveStart_ = state_; }
    // Fills Deck from the next draws of the stream.
    void DrawDeck();
    void UncoverSweep();
    void RecordRemoval(int16_t slot1, int16_t slot2);
    CardOrigin OriginOf(int16_t slot) const;
    void TakeOffTable(int16_t slot);
    int PickedCountExcept(int16_t slot) const;
    bool GameOverTestDue() const;
    // What every state must hold between two rules; checked in every build.
    void CheckInvariants() const;

    GameHost& host_;
    std::unique_ptr<DrawSource> draws_;
    GameState state_;
    // The state when the move in LastMove started.
    GameState moveStart_;
};

// The two cards of the row below that cover field slot 0..20.
std::array<int16_t, 2> CoveringSlots(int16_t slot);

}  // namespace tessary
