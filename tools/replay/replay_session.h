#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/solver/solver.h"
#include "table/model/headless_table.h"

namespace tessary {

// Plays a game from a script of commands, one a line, with no window, and
// writes the whole state as one JSON line after the deal and after each
// action. See ReplayUsage() for the commands.
class ReplaySession {
  public:
    // Runs the script; returns 0, or 2 with a message on `err` for a script
    // that cannot be played (bad deck, unknown command).
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

    // The game and its table after the script so far (null before the deal).
    const Game* CurrentGame() const { return game_; }
    const TableModel* CurrentModel() const { return model_; }
    // The window without a screen the game plays on (its beeps, its options);
    // only once the deal has been made.
    const HeadlessWindow& Window() const { return table_->Window(); }

  private:
    bool Header(const std::string& command, std::istream& args, std::ostream& err);
    bool Act(const std::string& command, std::istream& args, std::ostream& err);
    void Deal();
    bool HandSpotCovered() const;

    // The table is made by the deal, with what the header asked for.
    std::unique_ptr<HeadlessTable> table_;
    TableModel* model_ = nullptr;
    Game* game_ = nullptr;
    std::optional<TwipSize> client_;
    Settings options_ = kDefaultSettings;
    std::array<CardCode, kSlotCount> deck_{};
    bool haveDeck_ = false;
    bool seeded_ = false;
    uint32_t seed_ = 0;
};

const char* ReplayUsage();

// The solver's answer for the game on `model` from where it stands.
solver::Solution SolveFromHere(const Game& game, const TableModel& model,
                               const solver::Limits& limits = {});

// The solver's next action as one JSON line: {"hint":"press 21 1"}, or
// {"hint":null} when nothing is left to do.
std::string HintJson(const Game& game, const TableModel& model);

// One JSON line of everything the game and the table hold.
std::string StateJson(const Game& game, const TableModel& model, const HeadlessWindow& window);

}  // namespace tessary
