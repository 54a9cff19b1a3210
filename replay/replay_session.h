#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/solver/solver.h"
#include "table/model/headless_table.h"

namespace tessary {

// Plays a game from a script of commands, one a line, with no window, and
// writes the whole state as one JSON line after the deal and after each
// action. See ReplayUsage() for the commands.
class ReplaySession {
  public:
    // Runs the script; returns 0, 2 with a message on `err` for a script
    // that cannot be played (bad deck, unknown command, a bound of
    // script_input.h reached) or 1 when `out` fails. The whole script is
    // read and every line checked before the deal: a script that cannot be
    // played is refused with nothing played and nothing on `out`. Without
    // `out` the states are not worked out at all (the solver only wants the
    // end).
    int Run(std::istream& in, std::ostream& out, std::ostream& err) { return Run(in, &out, err); }
    int Run(std::istream& in, std::ostream* out, std::ostream& err);

    // What `hint` may spend (the solver's defaults unless set).
    void SetHintLimits(const solver::Limits& limits) { hintLimits_ = limits; }

    // The game on its table after the script so far (null before the deal).
    const HeadlessTable* Table() const { return table_.get(); }
    // The window without a screen the game plays on (its beeps, its options);
    // only once the deal has been made.
    const HeadlessWindow& Window() const { return table_->Window(); }

  private:
    using Words = std::vector<std::string_view>;
    // One action of the script, its words already checked.
    struct Action {
        std::string_view Command;
        int Slot = 0;
        int Button = 0;
        double Width = 0;
        double Height = 0;
    };
    // Checks every line of the script and takes its header; on a problem
    // returns the exit status with the problem on `err`.
    std::optional<int> Check(std::string_view script, std::ostream& err);
    bool Header(const Words& words, std::ostream& err);
    static std::optional<Action> ParseAction(const Words& words, std::ostream& err);
    void Act(const Action& action);
    void Deal();

    // The table is made by the deal, with what the header asked for.
    std::unique_ptr<HeadlessTable> table_;
    std::optional<TwipSize> client_;
    bool haveSettings_ = false;
    solver::Limits hintLimits_;
    Settings options_ = kDefaultSettings;
    std::array<CardCode, kSlotCount> deck_{};
    bool haveDeck_ = false;
    bool seeded_ = false;
    uint32_t seed_ = 0;
    // Deal only the decks `tessary --clearable` deals.
    bool clearable_ = false;
};

const char* ReplayUsage();

// The solver's next action as one JSON line: {"hint":"press 21 1"}, or
// {"hint":null} when nothing is left to do.
std::string HintJson(const GameState& state, const solver::Limits& limits = {});

// The largest client width or height a script may give, in twips: 65,535
// pixels, the most an X window can measure. Larger sizes (and negative ones,
// and anything not a finite number) are refused; the table is laid out and
// its cards fall across whatever size it is given.
inline constexpr double kMaxClientTwips = 65535 * kTwipsPerPixel;

// One JSON line of everything the game and the table hold.
std::string StateJson(const HeadlessTable& table);

}  // namespace tessary
