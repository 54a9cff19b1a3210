// Thousands of random games with random legal and illegal input; after every
// action the game state must hold together.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/invariants.h"
#include "tests/support/auto_player.h"
#include "tests/support/state_compare.h"
#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

// The state holds together as the rules require between two of them
// (engine/invariants.h), and the table shows it: a card is shown while it
// is on the table and inverted while it is picked.
::testing::AssertionResult StateHoldsAndShows(const GameState& s, const TableModel& model) {
    // BrokenInvariant yields a description of a broken rule or null; null means the state holds.
    if (const char* broken = BrokenInvariant(s)) return ::testing::AssertionFailure() << broken;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Sprite& sprite = model.Sprites()[slot];
        // Every slot's sprite must be shown exactly while the slot is on the table and inverted
        // exactly while it is picked.
        if (s.OnTable[slot] != sprite.Shown) {
            return ::testing::AssertionFailure()
                   << "slot " << slot << " shown differs from on table";
        }
        if (s.Picked[slot] != sprite.Picture.Inverted) {
            return ::testing::AssertionFailure() << "slot " << slot << " picked but not inverted";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DeckIsComplete(const GameState& s) {
    // The set drops duplicates, so any repeated or empty code makes the deck fail.
    std::set<CardCode> distinct(s.Deck.begin(), s.Deck.end());
    if (distinct.size() != 52 || distinct.count("") != 0) {
        return ::testing::AssertionFailure() << "deck not 52 distinct codes";
    }
    return ::testing::AssertionSuccess();
}

// Is any removal possible among the available cards?
bool RemovalPossible(const Game& game) {
    // Collects the ranks of uncovered field cards still on the table, of the current card and of
    // the discard top, then looks for a king or two ranks totalling 13; ranks {4, 9} give true and
    // {2, 3} false.
    const GameState& s = game.State();
    std::vector<int> ranks;
    for (int slot = 0; slot < kFieldSlots; ++slot) {
        if (game.State().OnTable[slot] && !s.Covered[slot]) ranks.push_back(Rank(s.Deck[slot]));
    }
    if (!s.CurrentCard.empty()) ranks.push_back(Rank(s.CurrentCard));
    // TopOfDiscard gives an index into Discard, negative when the pile is empty.
    const int top = TopOfDiscard(s);
    if (top >= 0) ranks.push_back(Rank(s.Discard[top]));
    for (size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i] == 13) return true;
        for (size_t j = i + 1; j < ranks.size(); ++j) {
            if (ranks[i] + ranks[j] == 13) return true;
        }
    }
    return false;
}

TEST(Property, RandomGamesKeepTheInvariants) {
    // A fixed seed makes every random game, and so any failure, repeat from run to run.
    std::mt19937 rng(20261212);
    auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
    int overs = 0;
    int clears = 0;
    for (int gameNo = 0; gameNo < 2000; ++gameNo) {
        const Settings options{static_cast<int16_t>(rng() % 2), static_cast<int16_t>(rng() % 5),
                               static_cast<int16_t>(rng() % 8 == 0)};
        // Each table gets its own seed drawn from rng, so its decks repeat with the test.
        HeadlessTable table(static_cast<uint32_t>(rng()));
        HeadlessWindow& window = table.Window();
        const TableModel& model = table.Model();
        Game& game = table.CurrentGame();
        window.Options = options;
        table.DealNew();
        AutoPlayer player(table, rng());
        auto deck = game.State().Deck;
        ASSERT_TRUE(DeckIsComplete(game.State()));
        for (int action = 0; action < 300; ++action) {
            // Read before the action, so a game counts as ended only on the action that ends it.
            const bool wasOver = game.State().GameOverFlag != false;
            // Of 1000 rolls: 500 step the auto player, 320 press a card, 80 press the hand spot,
            // 60 undo, 15 retry, 10 start a new game and 15 resize. Once the game is over the
            // first 500 fall through to card presses.
            const int roll = static_cast<int>(rng() % 1000);
            if (roll < 500 && !game.State().GameOverFlag) {
                player.Step();
            } else if (roll < 820) {
                // A press where a player could click: a point inside a shown card.
                std::vector<int16_t> shown;
                for (int16_t s = 0; s < kSlotCount; ++s) {
                    if (model.Sprites()[s].Shown) shown.push_back(s);
                }
                if (shown.empty()) continue;
                const PixelRect r = model.SpritePixels(shown[rng() % shown.size()]);
                // 85% primary; of the rest, 70% secondary and 30% other, about 10.5% and 4.5% of
                // all presses.
                const PointerButton button = chance(85)   ? PointerButton::Primary
                                             : chance(70) ? PointerButton::Secondary
                                                          : PointerButton::Other;
                const int x = r.X + static_cast<int>(rng() % r.Width);
                const int y = r.Y + static_cast<int>(rng() % r.Height);
                if (chance(8)) {
                    table.Input().DoublePress(x, y);
                } else {
                    table.Input().Press(x, y, button);
                }
            } else if (roll < 900) {
                const PixelRect spot = model.HandSpotPixels();
                // A fixed offset of 30 and 50 pixels from the spot's corner.
                table.Input().Press(spot.X + 30, spot.Y + 50, PointerButton::Primary);
            } else if (roll < 960) {
                table.Input().Command(TableCommand::Undo);
            } else if (roll < 975) {
                table.Input().Command(TableCommand::Retry);
            } else if (roll < 985) {
                table.Input().Command(TableCommand::NewGame);
            } else {
                // The window becomes 9400–15399 by 6500–11499 twips, and Relayout places the table
                // for it.
                window.Width = 9400 + static_cast<double>(rng() % 6000);
                window.Height = 6500 + static_cast<double>(rng() % 5000);
                table.Relayout();
            }
            ASSERT_TRUE(StateHoldsAndShows(game.State(), model))
                << "game " << gameNo << " action " << action;
            // The deck changes only on a new shuffle, so completeness is checked again just then.
            if (game.State().Deck != deck) {
                ASSERT_TRUE(DeckIsComplete(game.State())) << "game " << gameNo;
                deck = game.State().Deck;
            }
            // A cleared game also sets GameOverFlag, so only games declared over without the clear
            // message must have no removal left.
            if (game.State().GameOverFlag && !model.ClearMessage().Shown) {
                ASSERT_FALSE(RemovalPossible(game)) << "game " << gameNo << " declared over";
            }
            // Each game that ends is counted as a clear or as a game over, for the checks after
            // the loop.
            if (!wasOver && game.State().GameOverFlag)
                model.ClearMessage().Shown ? ++clears : ++overs;
        }
    }
    // The random play must actually reach both ends of a game.
    EXPECT_GT(overs, 0);
    // Without both counts above zero, the checks on ended games would have run on nothing.
    EXPECT_GT(clears, 0);
}

// What an undo must bring back of the table and the state.
struct Position {
    GameState State;
    // Slots not shown keep a zero rectangle, so a card shown on only one side of an undo also
    // shows up as a difference.
    std::array<PixelRect, kSlotCount> Shown{};  // where each shown card lies
};

Position PositionOf(const HeadlessTable& table) {
    // The whole state is copied, along with each shown card's pixel rectangle.
    Position p{table.State(), {}};
    for (int16_t s = 0; s < kSlotCount; ++s) {
        if (table.Model().Sprites()[s].Shown) p.Shown[s] = table.Model().SpritePixels(s);
    }
    return p;
}

// The whole state is the one the move started from, but for what an undo
// keeps (testing::ExpectedAfterUndo), and every card lies where it lay.
::testing::AssertionResult SameAfterUndo(const Position& before, const GameState& moved,
                                         const Position& after) {
    // ExpectedAfterUndo builds, from the start state and the moved state, the state an undo should
    // give, keeping what an undo leaves as it is; SameState then compares it field by field.
    const ::testing::AssertionResult same =
        testing::SameState(testing::ExpectedAfterUndo(before.State, moved), after.State);
    if (!same) return same;
    // The state alone is not enough: every card must also lie at the same pixel rectangle it had.
    for (int s = 0; s < kSlotCount; ++s) {
        const PixelRect& x = before.Shown[s];
        const PixelRect& y = after.Shown[s];
        if (x != y) {
            return ::testing::AssertionFailure() << "slot " << s << " lies at " << y.X << "," << y.Y
                                                 << ", not " << x.X << "," << x.Y;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Property, UndoReturnsTheGameToWhereTheMoveStarted) {
    std::mt19937 rng(20261213);
    int undone = 0;
    for (int gameNo = 0; gameNo < 300; ++gameNo) {
        HeadlessTable table(static_cast<uint32_t>(rng()));
        table.Window().Options = {0, 2, static_cast<int16_t>(gameNo % 4 == 0)};
        table.DealNew();
        AutoPlayer player(table, rng());
        for (int step = 0; step < 200 && !table.State().GameOverFlag; ++step) {
            // Nothing picked: the position the player's next move starts from.
            for (int16_t s = 0; s < kSlotCount; ++s) {
                // Each picked card is unpicked with a secondary press, so every move starts from a
                // position with no picks.
                if (table.State().Picked[s]) table.Input().PressCard(s, PointerButton::Secondary);
            }
            const Position before = PositionOf(table);
            // A false result from Step ends this game.
            if (!player.Step()) break;
            const GameState moved = table.State();
            // Moves without undo are skipped, and half the others are kept, so later steps start
            // from varied positions.
            if (!table.Model().UndoEnabled() || rng() % 2 == 0) continue;
            table.Input().Command(TableCommand::Undo);
            ++undone;
            ASSERT_TRUE(SameAfterUndo(before, moved, PositionOf(table)))
                << "game " << gameNo << " step " << step;
        }
    }
    // Over a thousand undos make sure the check ran often enough to mean something.
    EXPECT_GT(undone, 1000);
}

}  // namespace
}  // namespace tessary
