#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/draw_source.h"
#include "engine/game_host.h"
#include "engine/game_state.h"
#include "engine/table_ops.h"

namespace tessary {

// The game: the state of the deal in progress and every rule that changes
// it. It reaches the table only through TableOps and the program around it
// only through GameHost, so it plays the same with a window or without one.
class Game {
  public:
    // Without a draw source the game shuffles from a clock-seeded generator.
    Game(TableOps& table, GameHost& host, std::unique_ptr<DrawSource> draws = nullptr);

    GameState State;
    // Per slot: the card has not been removed. Mirrors the visibility of the
    // slot's sprite, so the rules never have to ask the window.
    std::array<bool, kSlotCount> OnTable{};

    // New game, retry, deal.
    void NewGame();
    void Retry();
    void ShuffleDeck();
    void InitGame();
    void DealCards();
    // The first deal is laid out before the window has its final size:
    // while none of its cards has been pressed (Retry is still disabled),
    // the same cards are dealt again for the table as it is now.
    void RedealIfUntouched();

    // Picking and pairing.
    void PickCard(int16_t slot);
    void MoveCards(int16_t slot1, int16_t slot2);

    // Hand and discard pile. TurnHandCard returns false when it refuses the
    // turn because a card is picked.
    bool TurnHandCard(int16_t slot);
    void StartNextPass();

    // Scoring.
    void ScorePair(int16_t slot1, int16_t slot2, bool add);
    void DeductPenalty();
    void AddBonusScore();

    // End of game.
    void GameClear();
    void CheckGameOver();

    // Undo.
    void UndoMove();

    // Input: presses on cards and on the hand spot, and the Undo command.
    // button: 1 primary, 2 secondary, anything else another button.
    void picCard_MouseDown(int16_t slot, int button);
    void picCard_DblClick(int16_t slot);
    void picBase_Click();
    void mnuGameUndo_Click();

  private:
    void UncoverSweep();
    void CoverSweep();
    void RecordRemoval(int16_t slot1, int16_t slot2);
    const char* LocationOf(int16_t slot) const;
    void TakeOffTable(int16_t slot);
    void UndoTurn(const LastMoveRecord& move);
    void UndoRemoval(const LastMoveRecord& move);
    void PutBack(int16_t slot, const std::string& from);
    int PickedCountExcept(int16_t slot) const;
    bool GameOverTestDue() const;

    TableOps& table_;
    GameHost& host_;
    std::unique_ptr<DrawSource> draws_;
};

// The two cards of the row below that cover field slot 0..20.
std::array<int16_t, 2> CoveringSlots(int16_t slot);

}  // namespace tessary
