/*
 * Parses, checks and plays a replay script against a headless table. Run reads the whole script
 * within its bounds, then Check walks every line once. Header lines go to Header, which records
 * the deal and window choices in the session's members, and action lines go through ParseAction
 * only to be validated. Only when nothing is refused does Deal build the table from those members;
 * a second pass then replays the actions through Act and prints a JSON state line, or a hint,
 * after each. Deal reads what Check stored, so the two passes must run in that order.
 */
#include "replay/replay_session.h"

#include <algorithm>
#include <cerrno>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/solver/clearable_deal.h"
#include "replay/script_input.h"
#include "replay/strict_number.h"
#include "replay/tool_output.h"

namespace tessary {

// The usage text, returned as one static string literal.
const char* ReplayUsage() {
    return R"(tessary-replay: plays Tessary without a window and prints the state.

Usage: tessary-replay [FILE]      (reads standard input without FILE)

The script has one command a line, its words parted by spaces or tabs;
blank lines and lines starting with # are skipped. A line may hold at most
4096 bytes and a script at most 16 MiB. Numbers are whole decimal numbers
with nothing around them (sizes may be decimals such as 9885.5 or 1e4), and
each command takes exactly the words listed.

Before the first action:
  deck C01 C02 ... (52 card codes, slot 0 first)   deal exactly this deck
  seed N                                           deal the deck the shuffle makes
                                                   from a fixed draw stream seeded N
  clearable         with seed: deal as `tessary --clearable` does from that
                    stream, the first deck the solver proves clearable (the
                    pyramid can be emptied with the cards as dealt) within
                    its budget of positions; `new` deals the next such deck
  client W H        client size in twips (default 9885 7590), each from 0 to
                    983025 (65535 pixels)
  settings SHAKE SHAKEVALUE ACTION                 the three options (default 1 2 1),
                                                   each from -32768 to 32767
Exactly one of deck or seed is required; each of these five is given at
most once. The deal follows (hand spot disabled, no
marker), then one relayout, as the window's first display runs it.

Actions:
  press SLOT BUTTON   a press on the card sprite of SLOT (0..51) with
                      button 1 (primary), 2 (secondary) or 3 (other)
  dbl SLOT            a double press on the card sprite of SLOT
  base                a press on the hand spot
  undo                the menu command Undo
  retry               the menu command Retry
  new                 the menu command New (after `deck`, the shuffle
                      draws from a stream seeded 0; after `clearable`, a
                      clearable deck again)
  resize W H          the client area is now W x H twips (no minimum snap),
                      each from 0 to 983025

Questions (they change nothing):
  hint                prints the solver's next action instead of the state:
                      {"hint":"press 21 1"}, or {"hint":null} when the game
                      has ended or no move is left

Input the window would never deliver is ignored: a press or double press on
a sprite that is not shown, base while the spot is disabled or a shown card
lies over it, undo and retry while their menu entries are disabled. Where a
cleared game opens the score dialog, it is taken as opened and confirmed at
once: the result goes into an in-memory score table that starts empty and
the pending result goes back to -1.

Output: after the deal and after each action, one line of JSON with every
game state member under its own name (Deck, Hand, Discard, CurrentCard,
Picked, Covered, GameOverFlag, Retried, FieldCount, HandCount, DiscardCount,
PassesLeft, Score, PendingResult, ResultDate, ResultTime, LastMove with Kind,
Card1, Card2, Left1, Left2, Top1, Top2, From1, From2), and OnTable (52
flags), Sprites (52 [left, top, shown] in twips), Base (left, top, enabled,
marker: "", "Next" or "End"), Menu (Retry, Undo), Beeps (count so far),
Labels (the five status texts), ClearMsg (its text, or null while hidden)
and GameOver (whether "GameOver" shows).

Exit status: 0 when the whole script ran and its output was written, 1 when
the output could not be written (a full disk, a closed pipe), 2 for a script
that cannot be played (a bad deck, an unknown command, a missing, malformed
or extra word, a size no window has, a line or script over its bound), a
FILE that cannot be read, or memory that runs out. Each failure is named on
standard error. The whole script is read and every line checked before the
deal: a script that cannot be played prints nothing on standard output.
)";
}

namespace {

// Each code must be three characters with C, D, H or S first and a rank from 1 to 13; the set
// rejects a second copy of any code, so a deck that passes holds 52 distinct codes.
bool ValidDeck(const std::array<CardCode, kSlotCount>& deck) {
    std::set<CardCode> seen;
    for (const CardCode& code : deck) {
        if (code.size() != 3 || std::string("CDHS").find(code[0]) == std::string::npos)
            return false;
        const int rank = Rank(code);
        if (rank < 1 || rank > 13) return false;
        if (!seen.insert(code).second) return false;
    }
    return true;
}

// The words of a line, split at spaces and tabs.
std::vector<std::string_view> SplitWords(std::string_view line) {
    // Runs of spaces and tabs count as one gap and leading or trailing ones are dropped: "
    // press\t3  1 " gives press, 3, 1, and a blank line gives no words. The views point into
    // `line`, which must outlive them.
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t begin = line.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        size_t stop = line.find_first_of(" \t", begin);
        if (stop == std::string_view::npos) stop = line.size();
        words.push_back(line.substr(begin, stop - begin));
        at = stop;
    }
    return words;
}

// The five commands that may only come before the first action.
bool IsHeader(std::string_view command) {
    return command == "deck" || command == "seed" || command == "clearable" ||
           command == "client" || command == "settings";
}

// `command` takes exactly `count` numbers; otherwise says so on `err`.
bool ArgumentCount(const std::vector<std::string_view>& words, size_t count, std::ostream& err) {
    // words[0] is the command, so `count` numbers means count + 1 words; `seed 1 2` yields "seed:
    // 1 number expected, 2 given".
    if (words.size() == count + 1) return true;
    err << words[0] << ": " << count << (count == 1 ? " number" : " numbers") << " expected, "
        << words.size() - 1 << " given\n";
    return false;
}

// A client width or height, or nothing (with a message) when no window has it.
std::optional<double> ClientLength(std::string_view command, std::string_view text,
                                   std::ostream& err) {
    // Accepted only from 0 to kMaxClientTwips, the bounds handed to ParseReal.
    const std::optional<double> length = ParseReal(text, 0, kMaxClientTwips);
    if (!length) {
        err << command << ": `" << text << "` is not a window size (0 to " << kMaxClientTwips
            << " twips)\n";
    }
    return length;
}

// Calls `each` with the number and the text of every line of `script`,
// whose lines each end with '\n'.
template <typename Each>
void ForEachLine(std::string_view script, Each each) {
    // Lines are numbered from 1, as the messages count them; this relies on every line ending with
    // '\n', which Run ensures by appending one to each.
    int number = 0;
    size_t at = 0;
    while (at < script.size()) {
        const size_t end = script.find('\n', at);
        each(++number, script.substr(at, end - at));
        at = end + 1;
    }
}

}  // namespace

std::optional<int> ReplaySession::Check(std::string_view script, std::ostream& err) {
    std::optional<int> status;
    bool acting = false;
    ForEachLine(script, [&](int number, std::string_view line) {
        // Only the first problem is reported: once `status` is set, the remaining lines are passed
        // over.
        if (status) return;
        const Words words = SplitWords(line);
        // Blank lines and lines whose first word starts with # are comments; a word is never
        // empty, so words[0][0] exists.
        if (words.empty() || words[0][0] == '#') return;
        const std::string_view command = words[0];
        auto refuse = [&] {
            err << "line " << number << ": " << line << "\n";
            status = 2;
        };
        // A valid header is recorded into the session right away, while later lines are still
        // being checked; any header after an action is refused.
        if (IsHeader(command)) {
            if (acting) {
                err << "`" << command << "` belongs before the first action\n";
                refuse();
            } else if (!Header(words, err)) {
                refuse();
            }
            return;
        }
        // Checked only at the first action, since `acting` stays true afterwards. By then a deal
        // must be named, and because clearable_ is never set together with a deck, it being set
        // means the seed is what is missing.
        if (!acting && !haveDeck_ && !seeded_) {
            err << "line " << number << ": the script needs "
                << (clearable_ ? "`seed` for `clearable`" : "`deck` or `seed`") << " first\n";
            status = 2;
            return;
        }
        acting = true;
        // hint takes no words; every other action is parsed here only to check it, and the parsed
        // action is dropped.
        if (command == "hint" ? !ArgumentCount(words, 0, err) : !ParseAction(words, err)) refuse();
    });
    // Reached by a script with no deck or seed at all. An empty script gets its own message, while
    // one holding only comments is not empty and gets the general one.
    if (!status && !haveDeck_ && !seeded_) {
        err << (clearable_       ? "the script needs `seed` for `clearable`\n"
                : script.empty() ? "the script is empty: it needs `deck` or `seed`\n"
                                 : "the script needs `deck` or `seed`\n");
        status = 2;
    }
    return status;
}

int ReplaySession::Run(std::istream& in, std::ostream* out, std::ostream& err) {
    // The whole script first, within its bounds, then every line checked:
    // nothing is played of a script that cannot be played to its end.
    std::string script;
    {
        // ScriptLines enforces the line and script bounds; any status other than a line or the end
        // is one of those bounds, reported with its line number before anything is checked.
        ScriptLines lines(in);
        std::string line;
        for (;;) {
            const ScriptLines::Status status = lines.Next(line);
            if (status == ScriptLines::Status::End) break;
            if (status != ScriptLines::Status::Line) {
                err << "line " << lines.LineNumber() << ": " << BoundMessage(status) << "\n";
                return 2;
            }
            // Each line gets its '\n' back so ForEachLine can find where every line ends.
            script += line;
            script += '\n';
        }
    }
    // A refused script returns here, before the deal, so nothing reaches `out`.
    if (const std::optional<int> refused = Check(script, err)) return *refused;

    // Writes a line of output; false (with a message) once the output fails.
    auto print = [&](const std::string& text) {
        // Without an output stream, printing always succeeds and nothing is written.
        if (out == nullptr) return true;
        // Cleared so the message reports the error of this write, not one left over from earlier.
        errno = 0;
        *out << text << '\n';
        if (*out) return true;
        SayOutputFailed(errno, err);
        return false;
    };
    // StateJson is only worked out when there is somewhere to write it.
    auto state = [&] { return out ? StateJson(*table_) : std::string(); };
    // Must follow Check, which filled the members Deal reads.
    Deal();
    if (!print(state())) return kOutputFailed;
    bool failed = false;
    ForEachLine(script, [&](int, std::string_view line) {
        // After an output failure the rest of the script is not played.
        if (failed) return;
        const Words words = SplitWords(line);
        // Headers were taken during Check and are skipped now.
        if (words.empty() || words[0][0] == '#' || IsHeader(words[0])) return;
        if (words[0] == "hint") {
            // Thanks to the short-circuit, the solver only runs when there is output; a hint
            // leaves the table as it was.
            failed = out && !print(HintJson(table_->State(), hintLimits_));
            return;
        }
        // Checked above: every action parses.
        std::ostringstream unused;
        // Check parsed these same words already, so the optional holds an action here and the
        // discarded stream only gathers messages that do not come.
        Act(*ParseAction(words, unused));
        failed = !print(state());
    });
    // kOutputFailed is the status for a failed write; 0 means every line ran and every write went
    // through.
    return failed ? kOutputFailed : 0;
}

bool ReplaySession::Header(const Words& words, std::ostream& err) {
    const std::string_view command = words[0];
    if (command == "deck" || command == "seed") {
        // A deck and a seed are alternatives and each may come once, so either one already given
        // refuses both.
        if (haveDeck_ || seeded_) {
            err << command << ": the deal is already given\n";
            return false;
        }
    }
    // clearable may come before or after seed but never with deck; the deck branch below refuses
    // the other order.
    if (command == "clearable") {
        if (!ArgumentCount(words, 0, err)) return false;
        if (clearable_) {
            err << "clearable: already given\n";
            return false;
        }
        if (haveDeck_) {
            err << "clearable: needs `seed`, not `deck`\n";
            return false;
        }
        clearable_ = true;
        return true;
    }
    if (command == "deck") {
        if (clearable_) {
            err << "deck: `clearable` needs `seed`, not `deck`\n";
            return false;
        }
        // kSlotCount codes must follow the command; 51 codes gives "deck: 52 card codes expected,
        // 51 given".
        if (words.size() != kSlotCount + 1) {
            err << "deck: 52 card codes expected, " << words.size() - 1 << " given\n";
            return false;
        }
        for (size_t i = 0; i < deck_.size(); ++i) {
            // Only the length is checked before building a CardCode from the word; suit, rank and
            // repeats are left to ValidDeck.
            if (words[i + 1].size() != 3) {
                err << "deck: `" << words[i + 1] << "` is not a card code\n";
                return false;
            }
            deck_[i] = CardCode(words[i + 1]);
        }
        if (!ValidDeck(deck_)) {
            err << "deck: not 52 distinct card codes\n";
            return false;
        }
        haveDeck_ = true;
        return true;
    }
    if (command == "seed") {
        if (!ArgumentCount(words, 1, err)) return false;
        // Any 32-bit unsigned value, 0 included.
        const auto seed = ParseWhole<uint32_t>(words[1], 0, UINT32_MAX);
        if (!seed) {
            err << "seed: `" << words[1] << "` is not a number from 0 to " << UINT32_MAX << "\n";
            return false;
        }
        seed_ = *seed;
        seeded_ = true;
        return true;
    }
    if (command == "client") {
        if (client_) {
            err << "client: the size is already given\n";
            return false;
        }
        if (!ArgumentCount(words, 2, err)) return false;
        const auto width = ClientLength(command, words[1], err);
        // The height is only parsed once the width passed, so a bad size gives one message.
        const auto height = width ? ClientLength(command, words[2], err) : std::nullopt;
        if (!height) return false;
        client_ = TwipSize{*width, *height};
        return true;
    }
    // Only `settings` reaches this point, as every other command IsHeader admits is taken by a
    // branch above.
    if (haveSettings_) {
        err << "settings: the options are already given\n";
        return false;
    }
    if (!ArgumentCount(words, 3, err)) return false;
    std::array<int16_t, 3> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        // Each option must fit a 16-bit signed value.
        const auto value = ParseWhole<int16_t>(words[i + 1], INT16_MIN, INT16_MAX);
        if (!value) {
            err << "settings: `" << words[i + 1] << "` is not a number from " << INT16_MIN << " to "
                << INT16_MAX << "\n";
            return false;
        }
        values[i] = *value;
    }
    // The three values in their script order.
    options_ = {values[0], values[1], values[2]};
    haveSettings_ = true;
    return true;
}

void ReplaySession::Deal() {
    // A deck script still gets a table seeded 0, whose draw stream a later `new` uses.
    table_ = std::make_unique<HeadlessTable>(seeded_ ? seed_ : 0);
    HeadlessWindow& window = table_->Window();
    // Options and client size go onto the window before the deal, so the deal and its relayout
    // already use them.
    window.Options = options_;
    if (client_) {
        window.Width = client_->Width;
        window.Height = client_->Height;
    }
    // Set before DealNew so the first deal already comes from the solver's clearable decks.
    if (clearable_) window.DealsDeck = solver::ProvenClearable;
    if (seeded_) {
        table_->DealNew();
    } else {
        table_->DealDeck(deck_);
    }
}

std::string HintJson(const GameState& state, const solver::Limits& limits) {
    const solver::Solution solution = solver::Solve(state, limits);
    // An empty line means the game is over or no move is left; otherwise only the first step of
    // the solver's line is shown.
    if (solution.Line.empty()) return R"({"hint":null})";
    return R"({"hint":")" + solution.Line.front() + R"("})";
}

std::optional<ReplaySession::Action> ReplaySession::ParseAction(const Words& words,
                                                                std::ostream& err) {
    Action action;
    // Command views the script text, so an Action stays usable only while that script lives.
    action.Command = words[0];
    const std::string_view command = words[0];
    // A slot number; one out of 0..51 is taken and ignored, as a press on
    // no card would be.
    auto slotOf = [&](std::string_view text) {
        // Only the form is checked here, over the whole int range, so `press 99 1` parses.
        const auto slot = ParseWhole<int>(text, INT32_MIN, INT32_MAX);
        if (!slot) err << command << ": `" << text << "` is not a slot number\n";
        return slot;
    };
    if (command == "press") {
        if (!ArgumentCount(words, 2, err)) return std::nullopt;
        const auto slot = slotOf(words[1]);
        if (!slot) return std::nullopt;
        // Buttons, unlike slots, are limited to 1, 2 and 3 when parsed.
        const auto button = ParseWhole<int>(words[2], 1, 3);
        if (!button) {
            err << "press: `" << words[2] << "` is not a button (1, 2 or 3)\n";
            return std::nullopt;
        }
        action.Slot = *slot;
        action.Button = *button;
        return action;
    }
    if (command == "dbl") {
        if (!ArgumentCount(words, 1, err)) return std::nullopt;
        const auto slot = slotOf(words[1]);
        if (!slot) return std::nullopt;
        action.Slot = *slot;
        return action;
    }
    if (command == "resize") {
        if (!ArgumentCount(words, 2, err)) return std::nullopt;
        const auto width = ClientLength(command, words[1], err);
        const auto height = width ? ClientLength(command, words[2], err) : std::nullopt;
        if (!height) return std::nullopt;
        action.Width = *width;
        action.Height = *height;
        return action;
    }
    // These four take no numbers; anything else is unknown and is reported without counting its
    // words.
    if (command != "base" && command != "undo" && command != "retry" && command != "new") {
        err << "unknown command `" << command << "`\n";
        return std::nullopt;
    }
    if (!ArgumentCount(words, 0, err)) return std::nullopt;
    return action;
}

// Dispatches an action that ParseAction accepted; the final else is `new`, since base, undo and
// retry are matched before it and no other command passes ParseAction.
void ReplaySession::Act(const Action& action) {
    TableInput& input = table_->Input();
    const std::string_view command = action.Command;
    if (command == "press") {
        input.PressCard(action.Slot, action.Button);
    } else if (command == "dbl") {
        input.DoublePressCard(action.Slot);
    } else if (command == "resize") {
        // Resize writes the new size straight onto the window and lays the table out again,
        // without going through the table's input.
        table_->Window().Width = action.Width;
        table_->Window().Height = action.Height;
        table_->Relayout();
    } else if (command == "base") {
        input.PressHandSpot();
    } else if (command == "undo") {
        input.Command(TableCommand::Undo);
    } else if (command == "retry") {
        input.Command(TableCommand::Retry);
    } else {
        input.Command(TableCommand::NewGame);
    }
}

}  // namespace tessary
