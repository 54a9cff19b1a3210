/*
 * Runs a replay script in one pass. Header lines (deck, seed, client, settings) set deck_, seed_,
 * client_ and options_ until the first other command. That command triggers Deal, which builds a
 * HeadlessTable, points model_ and game_ into it, deals, and prints the first state line. Every
 * later action goes through Act and prints one more state line. A hint prints only the solver's
 * first move.
 */
#include "tools/replay/replay_session.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

namespace tessary {

const char* ReplayUsage() {
    return R"(tessary-replay: plays Tessary without a window and prints the state.

Usage: tessary-replay [FILE]      (reads standard input without FILE)

The script has one command a line; blank lines and lines starting with #
are skipped.

Before the first action:
  deck C01 C02 ... (52 card codes, slot 0 first)   deal exactly this deck
  seed N                                           deal the deck the shuffle makes
                                                   from a fixed draw stream seeded N
  client W H        client size in twips (default 9885 7590)
  settings SHAKE SHAKEVALUE ACTION                 the three options (default 1 2 1)
One of deck or seed is required. The deal follows (hand spot disabled, no
marker), then one relayout, as the window's first display runs it.

Actions:
  press SLOT BUTTON   a press on the card sprite of SLOT (0..51) with
                      button 1 (primary), 2 (secondary) or 3 (other)
  dbl SLOT            a double press on the card sprite of SLOT
  base                a press on the hand spot
  undo                the menu command Undo
  retry               the menu command Retry
  new                 the menu command New (after `deck`, the shuffle
                      draws from a stream seeded 0)
  resize W H          the client area is now W x H twips (no minimum snap)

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

Exit status: 0 when the whole script ran, 2 for a script that cannot be
played (a bad deck, an unknown command, a missing number).
)";
}

namespace {

// Each code must be 3 characters, start with C, D, H or S, have a Rank of 1 to 13, and not repeat.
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

}  // namespace

int ReplaySession::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int lineNumber = 0;
    bool dealt = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Dropping a trailing carriage return lets scripts with CRLF line ends parse like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream args(line);
        std::string command;
        // Blank lines and lines whose first word starts with '#' are skipped, even when the '#' is
        // indented.
        if (!(args >> command) || command[0] == '#') continue;
        const bool header =
            command == "deck" || command == "seed" || command == "client" || command == "settings";
        // After the deal a header word is no longer a header; it reaches Act and fails there as an
        // unknown command.
        if (header && !dealt) {
            if (!Header(command, args, err)) {
                err << "line " << lineNumber << ": " << line << "\n";
                return 2;
            }
            continue;
        }
        // The first non-header line deals and prints the state of the deal before that line's own
        // command runs.
        if (!dealt) {
            if (!haveDeck_ && !seeded_) {
                err << "line " << lineNumber << ": the script needs `deck` or `seed` first\n";
                return 2;
            }
            Deal();
            out << StateJson(*game_, *model_, table_->Window()) << "\n";
            dealt = true;
        }
        // A hint changes nothing, so no state line follows it.
        if (command == "hint") {
            out << HintJson(*game_, *model_) << "\n";
            continue;
        }
        if (!Act(command, args, err)) {
            err << "line " << lineNumber << ": " << line << "\n";
            return 2;
        }
        out << StateJson(*game_, *model_, table_->Window()) << "\n";
    }
    // A script of headers alone still deals and prints the state once.
    if (!dealt) {
        if (!haveDeck_ && !seeded_) {
            err << "the script needs `deck` or `seed`\n";
            return 2;
        }
        Deal();
        out << StateJson(*game_, *model_, table_->Window()) << "\n";
    }
    return 0;
}

// deck and seed replace each other, so the later of the two wins; words after the 52nd code are
// ignored.
bool ReplaySession::Header(const std::string& command, std::istream& args, std::ostream& err) {
    if (command == "deck") {
        for (auto& code : deck_) {
            std::string word;
            if (!(args >> word) || word.size() != 3) {
                err << "deck: 52 card codes expected\n";
                return false;
            }
            code = CardCode(word);
        }
        if (!ValidDeck(deck_)) {
            err << "deck: not 52 distinct card codes\n";
            return false;
        }
        haveDeck_ = true;
        seeded_ = false;
        return true;
    }
    if (command == "seed") {
        if (!(args >> seed_)) return false;
        seeded_ = true;
        haveDeck_ = false;
        return true;
    }
    if (command == "client") {
        TwipSize client;
        if (!(args >> client.Width >> client.Height)) return false;
        client_ = client;
        return true;
    }
    // Any other header word reaching here is settings, the only one left of the four.
    int shake = 0, value = 0, action = 0;
    if (!(args >> shake >> value >> action)) return false;
    options_ = {static_cast<int16_t>(shake), static_cast<int16_t>(value),
                static_cast<int16_t>(action)};
    return true;
}

void ReplaySession::Deal() {
    // Without a seed the table's stream is seeded 0, which is what a later `new` after `deck`
    // shuffles from.
    table_ = std::make_unique<HeadlessTable>(seeded_ ? seed_ : 0);
    // model_ and game_ point into table_, so each Deal replaces what they refer to.
    model_ = &table_->Model();
    game_ = &table_->CurrentGame();
    HeadlessWindow& window = table_->Window();
    window.Options = options_;
    if (client_) {
        window.Width = client_->Width;
        window.Height = client_->Height;
    }
    if (seeded_) {
        table_->DealNew();
    } else {
        table_->DealDeck(deck_);
    }
}

solver::Solution SolveFromHere(const Game& game, const TableModel& model,
                               const solver::Limits& limits) {
    return solver::Solve(game.State, game.OnTable, model.HandSpotEnabled(), limits);
}

std::string HintJson(const Game& game, const TableModel& model) {
    const solver::Solution solution = SolveFromHere(game, model);
    // An empty solution line, for a finished game or one with no move left, gives null.
    if (solution.Line.empty()) return R"({"hint":null})";
    return R"({"hint":")" + solution.Line.front() + R"("})";
}

// The spot counts as covered when some sprite lies at the centre of its pixel rectangle.
bool ReplaySession::HandSpotCovered() const {
    const PixelRect spot = model_->HandSpotPixels();
    return model_->SpriteAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2) != kNoSlot;
}

bool ReplaySession::Act(const std::string& command, std::istream& args, std::ostream& err) {
    Game& game = *game_;
    // Checks the range before indexing Sprites, so an out-of-range slot is ignored rather than
    // read.
    auto shown = [this](int slot) {
        return slot >= 0 && slot < kSlotCount && model_->Sprites()[slot].Shown;
    };
    if (command == "press") {
        int slot = 0, button = 0;
        if (!(args >> slot >> button)) return false;
        // A press on a sprite that is not shown is dropped but still counts as a valid line.
        if (shown(slot)) game.picCard_MouseDown(static_cast<int16_t>(slot), button);
    } else if (command == "dbl") {
        int slot = 0;
        if (!(args >> slot)) return false;
        if (shown(slot)) game.picCard_DblClick(static_cast<int16_t>(slot));
    } else if (command == "base") {
        if (model_->HandSpotEnabled() && !HandSpotCovered()) game.picBase_Click();
    } else if (command == "undo") {
        if (model_->UndoEnabled()) game.mnuGameUndo_Click();
    } else if (command == "retry") {
        if (model_->RetryEnabled()) game.Retry();
    } else if (command == "new") {
        game.NewGame();
    } else if (command == "resize") {
        double w = 0, h = 0;
        if (!(args >> w >> h)) return false;
        table_->Window().Width = w;
        table_->Window().Height = h;
        // The new client size takes effect only through Relayout.
        table_->Relayout();
    } else {
        err << "unknown command `" << command << "`\n";
        return false;
    }
    return true;
}

}  // namespace tessary
