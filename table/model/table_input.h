#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/game.h"
#include "table/model/table_host.h"
#include "table/model/table_model.h"

namespace tessary {

// The menu commands that reach the game.
enum class TableCommand { NewGame, Retry, Undo, Scores };

// The one road from the player's input to the rules and back to the table:
// a press, a double press or a menu command goes through the hit test and
// every guard the table sets (only a shown card takes a press, the hand spot
// only while it offers the next pass and no card lies over the point, Retry
// only once a card of the deal has been pressed, Undo only while the game
// offers it), then to the rule that handles it; the table then shows what
// the rule did, the alert sounds if the rule asked for it, and a cleared
// game that made the score table opens the score dialog. The window, the
// replay tool, the test players and the tests all come this way.
class TableInput {
  public:
    TableInput(Game& game, TableModel& model, TableHost& host)
        : game_(game), model_(model), host_(host) {}

    // A press at a pixel of the table, and a double press of the primary
    // button.
    void Press(int x, int y, PointerButton button);
    void DoublePress(int x, int y);
    // The same presses on the sprite of a slot wherever it lies, as a
    // script or a player names it; taken only while the sprite is shown.
    void PressCard(int slot, PointerButton button);
    void DoublePressCard(int slot);
    // A press on the middle of the hand spot.
    void PressHandSpot();
    void Command(TableCommand command);

    // Deals: a new shuffle, or the given deck.
    void DealNew() { Show(game_.NewGame()); }
    void DealDeck(const std::array<CardCode, kSlotCount>& deck) { Show(game_.DealDeck(deck)); }
    // The window's first deal is laid out again once its frame is known,
    // while none of its cards has been pressed.
    void RedealIfUntouched() { Show(game_.RedealIfUntouched()); }
    // A position a test built (tests/support/position_builder.h) laid out.
    void SetUpPosition(const GameState& position) { Show(game_.SetUpPosition(position)); }
    // The window has a new size (or is shown): the table follows it.
    void Relayout() { model_.Relayout(); }
    // Runs a rule of the game directly and shows what it did: how tests
    // reach a rule no press leads to on its own.
    void Run(const std::function<RuleReport(Game&)>& rule) { Show(rule(game_)); }

  private:
    void Show(const RuleReport& report);
    void OpenScoreDialog();

    Game& game_;
    TableModel& model_;
    TableHost& host_;
};

}  // namespace tessary
