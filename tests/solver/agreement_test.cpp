// The solver and the game never disagree: over random positions reached by
// play (picks, undos and retried deals included), the solver's position
// answers the engine's questions as the game does, each of its moves played
// as presses leaves the game where the solver says, with the points and the
// end it says; and where the solver finds no removal, the game's own
// end-of-game check finds none either, and the other way round.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/queries.h"
#include "engine/solver/script_line.h"
#include "table/model/headless_table.h"

namespace tessary::solver {
namespace {

// Wraps a headless table and keeps references to its current game and model. They are declared
// after `table`, so they bind to it only once it has been built.
struct Table {
    HeadlessTable table;
    const Game& game = table.CurrentGame();
    const TableModel& model = table.Model();

    explicit Table(uint32_t seed) : table(seed) {
        table.Window().Options = {0, 2, 0};
        table.DealNew();
    }
    Position Now(const CardFacts& facts) const { return PositionOf(game.State(), facts); }
    // One action of a replay script, through the table's input as the
    // replay tool sends it.
    void Act(const std::string& action) {
        // Missing words leave `slot` and `button` at 0, so "dbl 26" reads as command "dbl" and
        // slot 26, and "base" needs no numbers. Unknown commands do nothing.
        std::istringstream words(action);
        std::string command;
        int slot = 0;
        int button = 0;
        words >> command >> slot >> button;
        if (command == "press") {
            table.Input().PressCard(slot, static_cast<PointerButton>(button));
        } else if (command == "dbl") {
            table.Input().DoublePressCard(slot);
        } else if (command == "base") {
            table.Input().PressHandSpot();
        }
    }
    // Something a player might do that is no move: pick or unpick a card,
    // take the last move back.
    void Fidget(std::mt19937& rng) {
        // A random slot in 0..kSlotCount-1. A secondary press there may hit an empty or unplayable
        // slot, which the input must tolerate.
        const int16_t slot = static_cast<int16_t>(rng() % kSlotCount);
        switch (rng() % 3) {
            case 0:
                table.Input().PressCard(slot, PointerButton::Secondary);
                break;
            case 1: {
                const PlayableCards cards = Playable(game);
                // Presses a playable card only when none is picked and at least one is playable.
                // `cards.Count > 0` also guards the modulo below against division by zero.
                if (cards.Count > 0 && PickedCount(game.State()) == 0) {
                    table.Input().PressCard(cards.Slots[rng() % cards.Count],
                                            PointerButton::Primary);
                }
                break;
            }
            default:
                // Undo may take back a real move, so the next position can be earlier in the game
                // than the last one.
                table.Input().Command(TableCommand::Undo);
        }
    }
};

// Lists removals first, then a turn if the hand has a top card, then the next pass if the position
// allows one. An empty result at a game that is not over is a failure in the test below.
std::vector<Move> MovesFrom(const Position& p, const CardFacts& facts) {
    std::vector<Move> moves;
    for (const Removal& r : PossibleRemovals(PositionTable(p, facts))) {
        moves.push_back({Move::Kind::Removal, r.First, r.Second});
    }
    if (p.HandTopSlot() != kNoSlot) moves.push_back({Move::Kind::Turn});
    if (p.NextPassPossible()) moves.push_back({Move::Kind::NextPass});
    return moves;
}

::testing::AssertionResult SameQuestionsAnswered(const Table& t, const Position& p,
                                                 const CardFacts& facts) {
    // Both sides answer through the same query functions, once over the live game and once over
    // the solver's position. Only the engine's answers are compared, not how each side stores
    // cards.
    const GameTable game(t.game);
    const PositionTable solver(p, facts);
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (IsPlayable(game, slot) != IsPlayable(solver, slot)) {
            return ::testing::AssertionFailure() << "slot " << slot << " playable differs";
        }
    }
    const RemovalList a = PossibleRemovals(game);
    const RemovalList b = PossibleRemovals(solver);
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) {
        return ::testing::AssertionFailure() << "removals differ";
    }
    if (TopHandSlot(t.game.State()) != p.HandTopSlot()) {
        return ::testing::AssertionFailure()
               << "hand top " << TopHandSlot(t.game.State()) << " vs " << p.HandTopSlot();
    }
    // The game has no direct "next pass possible" query. It counts as possible when a press at the
    // centre of the hand spot is taken, passes remain, and the hand and discard together still
    // hold a card.
    const PixelRect spot = t.model.HandSpotPixels();
    const bool baseTakes =
        t.model.HandSpotTakesPressAt(spot.X + spot.Width / 2, spot.Y + spot.Height / 2) &&
        t.game.State().PassesLeft > 0 && t.game.State().HandCount + t.game.State().DiscardCount > 0;
    if (baseTakes != p.NextPassPossible()) {
        return ::testing::AssertionFailure()
               << "next pass " << baseTakes << " vs " << p.NextPassPossible();
    }
    return ::testing::AssertionSuccess();
}

TEST(Agreement, EveryMoveOfTheSolverPlaysAsTheGame) {
    std::mt19937 rng(20261213);
    int moves = 0;
    int clears = 0;
    int overs = 0;
    int passes = 0;
    for (int gameNo = 0; gameNo < 300; ++gameNo) {
        Table t(rng());
        // On every fifth game, slot 21 is pressed and the deal retried, so a fifth of the games
        // score as retried deals.
        if (gameNo % 5 == 0) {  // a retried deal scores half
            t.table.Input().PressCard(21, PointerButton::Primary);
            t.table.Input().Command(TableCommand::Retry);
        }
        // The facts are built after any retry, so their retried flag matches the game's scoring.
        const CardFacts facts = CardFacts::Of(t.game.State().Deck, t.game.State().Retried != false);
        while (!t.game.State().GameOverFlag) {
            // About one step in four fidgets first. `before` is read afterwards, so picks and
            // undos are part of the position the solver starts from.
            if (rng() % 4 == 0) t.Fidget(rng);
            const Position before = t.Now(facts);
            ASSERT_TRUE(SameQuestionsAnswered(t, before, facts)) << "game " << gameNo;
            const std::vector<Move> options = MovesFrom(before, facts);
            ASSERT_FALSE(options.empty()) << "game " << gameNo << ": no move, yet not over";
            const Move move = options[rng() % options.size()];
            const Step step = Play(before, move, facts);
            // MoveActions needs the current picks because the presses that make a move depend on
            // which cards are already picked.
            std::array<bool, kSlotCount> picked{};
            for (int s = 0; s < kSlotCount; ++s) picked[s] = t.game.State().Picked[s] != false;
            const int32_t scoreBefore = t.game.State().Score;
            for (const std::string& action : MoveActions(before, move, picked)) t.Act(action);
            ++moves;
            passes += move.What == Move::Kind::NextPass;

            ASSERT_EQ(t.game.State().Score - scoreBefore, step.Points) << "game " << gameNo;
            const bool cleared = t.model.ClearMessage().Shown;
            // A clear also raises GameOverFlag, so the clear message is what tells a cleared field
            // apart from a lost game.
            const bool over = t.game.State().GameOverFlag != false && !cleared;
            ASSERT_EQ(step.End == Outcome::Cleared, cleared) << "game " << gameNo;
            ASSERT_EQ(step.End == Outcome::Over, over) << "game " << gameNo;
            clears += cleared;
            overs += over;
            const Position after = t.Now(facts);
            // The key is compared along with the counts and pair cards, which the comparison also
            // checks.
            ASSERT_EQ(after.Key(), step.After.Key()) << "game " << gameNo;
            ASSERT_EQ(after.FieldLeft, step.After.FieldLeft);
            ASSERT_EQ(after.HandCardsLeft, step.After.HandCardsLeft);
            ASSERT_EQ(after.PairCards, step.After.PairCards);
        }
    }
    // These counts show the random play actually reached passes, clears and losses, not just early
    // positions.
    EXPECT_GT(moves, 10'000);
    EXPECT_GT(clears, 0);
    EXPECT_GT(overs, 0);
    EXPECT_GT(passes, 0);
}

TEST(Agreement, NoRemovalForTheSolverExactlyWhenTheGameCheckFindsNone) {
    std::mt19937 rng(4242);
    int none = 0;
    int some = 0;
    for (int sample = 0; sample < 3000; ++sample) {
        Table t(rng());
        // No deal is retried in this test, so the facts are built unretried.
        const CardFacts facts = CardFacts::Of(t.game.State().Deck, false);
        // Random play to a random depth: the game's check has not run yet.
        const int depth = static_cast<int>(rng() % 120);
        // Play stops early if the solver offers no move or the game ends.
        for (int step = 0; step < depth && !t.game.State().GameOverFlag; ++step) {
            const Position p = t.Now(facts);
            const std::vector<Move> options = MovesFrom(p, facts);
            if (options.empty()) break;
            std::array<bool, kSlotCount> picked{};
            for (int s = 0; s < kSlotCount; ++s) picked[s] = t.game.State().Picked[s] != false;
            for (const std::string& action :
                 MoveActions(p, options[rng() % options.size()], picked)) {
                t.Act(action);
            }
        }
        // Samples that ended during play are skipped, because the game's own check could not be
        // compared there.
        if (t.game.State().GameOverFlag) continue;
        const bool solverFindsNone = PossibleRemovals(PositionTable(t.Now(facts), facts)).empty();
        // The game's check runs only after the solver has been asked, so its result cannot affect
        // the position the solver saw.
        t.table.CurrentGame().CheckGameOver();
        ASSERT_EQ(t.game.State().GameOverFlag != false, solverFindsNone) << "sample " << sample;
        solverFindsNone ? ++none : ++some;
    }
    // Both verdicts must occur often, or the agreement would be tested on one side only.
    EXPECT_GT(none, 100);
    EXPECT_GT(some, 100);
}

}  // namespace
}  // namespace tessary::solver
