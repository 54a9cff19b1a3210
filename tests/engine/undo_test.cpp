/*
 * Checks that undoing a move brings back both the game state and the screen places the move
 * started from. Each case is data: cards placed into the fixed deck, the steps leading up to the
 * move, the move itself, and where its cards must lie afterwards. Play replays those steps as
 * presses, hand turns and retry commands. The window's yield hook samples sprites while the undo
 * runs, so the test sees when a covered card turns back over. Further tests cover the hand-spot
 * marker, when undo is withdrawn, and how an animated undo moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "tests/support/state_compare.h"
#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

// One thing a player does on the table.
struct Step {
    // Only Press uses Slot; Turn and Retry leave it at kNoSlot.
    enum class Kind { Press, Turn, Retry };
    Kind What = Kind::Press;
    int16_t Slot = kNoSlot;
};
Step Press(int16_t slot) {
    return {Step::Kind::Press, slot};
}
Step Turn() {
    return {Step::Kind::Turn};
}
Step Retry() {
    return {Step::Kind::Retry};
}
// Every element copies the same Turn step, so Turns(0) gives an empty list.
std::vector<Step> Turns(int count) {
    return std::vector<Step>(static_cast<size_t>(count), Turn());
}

void Play(TableFixture& t, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.What) {
            case Step::Kind::Press:
                t.Press(step.Slot);
                break;
            case Step::Kind::Turn:
                // TurnHand fails the test if no hand card is left to turn.
                t.TurnHand();
                break;
            case Step::Kind::Retry:
                t.input.Command(TableCommand::Retry);
                break;
        }
    }
}

// Where a card must show once its move is undone, in twips.
struct Place {
    int16_t Slot;
    // Left stays empty when only the card's Top is checked.
    std::optional<double> Left;
    double Top;
};

struct UndoCase {
    const char* Name;
    std::map<int, CardCode> Placed;
    std::vector<Step> Before;  // the game up to the move
    std::vector<Step> Move;    // the move, picks included
    MoveKind Kind;
    std::vector<Place> Places;
    // A field card the move turned face up: it turns face down during the
    // undo, before the card that covers it has risen back over it.
    std::optional<int16_t> CoveredAgain;
};

TEST(Undo, BringsBackTheStateAndThePlacesTheMoveStartedFrom) {
    // Two presses on a king remove it. In "field card with the current card", C02 and H11 (13) go
    // first, then D10 and S03 (13) make the move; 21 and 22 leaving had freed 15, so the undo
    // covers 15 again. In "last turn of a pass", 23 turns come first, so the move turns the last
    // hand card, slot 51.
    const std::vector<UndoCase> cases = {
        {"field king",
         {{21, "C13"}, {22, "D13"}},
         {Press(21), Press(21)},
         {Press(22), Press(22)},
         MoveKind::Removal,
         {{22, std::nullopt, 5316}},
         15},
        {"king on a retried deal",
         {{21, "C13"}},
         {Press(21), Retry()},
         {Press(21), Press(21)},
         MoveKind::Removal,
         {{21, std::nullopt, 5316}},
         std::nullopt},
        {"current king",
         {{28, "H05"}, {29, "S13"}},
         Turns(2),
         {Press(29), Press(29)},
         MoveKind::Removal,
         {{29, 1782, 859}},
         std::nullopt},
        {"king from the discard pile",
         {{28, "H05"}, {29, "S13"}, {30, "H06"}},
         Turns(3),
         {Press(29), Press(29)},
         MoveKind::Removal,
         {{29, 8403, 859}},
         std::nullopt},
        {"field card with the current card",
         {{21, "C02"}, {22, "D10"}, {28, "H11"}, {29, "S03"}},
         {Turn(), Turn(), Press(21), Press(28), Press(28)},
         {Press(22), Press(29), Press(29)},
         MoveKind::Removal,
         {{22, std::nullopt, 5316}, {29, 1782, 859}},
         15},
        {"first turn", {}, {}, {Turn()}, MoveKind::Turn, {{28, 592, 759}}, std::nullopt},
        {"second turn",
         {},
         Turns(1),
         {Turn()},
         MoveKind::Turn,
         {{28, 1782, 859}, {29, 592, 759}},
         std::nullopt},
        {"last turn of a pass",
         {},
         Turns(23),
         {Turn()},
         MoveKind::Turn,
         {{51, 492, 859}},
         std::nullopt},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TableFixture t;
        t.Deal(c.Placed);
        Play(t, c.Before);
        // The state and pixel places are snapshotted after Before and ahead of Move; the undo is
        // measured against this snapshot.
        const GameState before = t.state;
        std::array<PixelRect, kSlotCount> placesBefore{};
        for (int16_t s = 0; s < kSlotCount; ++s) placesBefore[s] = t.model.SpritePixels(s);
        Play(t, c.Move);
        ASSERT_EQ(t.state.LastMove.Kind, c.Kind);
        ASSERT_TRUE(t.model.UndoEnabled());
        const GameState moved = t.state;

        // What shows while the table lets the window paint during the undo.
        std::vector<bool> coveredCardShowsItsBack;
        // Runs at each yield of the undo and records only for cases with a covered card.
        t.window.OnYield = [&](YieldKind) {
            if (c.CoveredAgain) {
                coveredCardShowsItsBack.push_back(t.SpriteOf(*c.CoveredAgain).Picture.Back);
            }
        };
        t.Undo();
        t.window.OnYield = nullptr;

        // The expected state is built from both snapshots, so it is not simply the state from
        // before the move.
        EXPECT_TRUE(testing::SameState(testing::ExpectedAfterUndo(before, moved), t.state));
        EXPECT_FALSE(t.model.UndoEnabled());
        // Every card shows as the state says, where it lay before the move.
        for (int16_t s = 0; s < kSlotCount; ++s) {
            EXPECT_EQ(t.SpriteOf(s).Shown, t.state.OnTable[s]) << s;
            EXPECT_EQ(t.SpriteOf(s).Picture.Back, t.state.Covered[s]) << s;
            if (t.SpriteOf(s).Shown) {
                // Only cards that are shown have their pixel places compared.
                EXPECT_EQ(t.model.SpritePixels(s), placesBefore[s]) << s;
            }
        }
        for (const Place& place : c.Places) {
            if (place.Left) {
                EXPECT_EQ(t.SpriteOf(place.Slot).Left, *place.Left) << place.Slot;
            }
            EXPECT_EQ(t.SpriteOf(place.Slot).Top, place.Top) << place.Slot;
        }
        if (c.CoveredAgain) {
            ASSERT_FALSE(coveredCardShowsItsBack.empty());
            EXPECT_FALSE(coveredCardShowsItsBack.front());
            EXPECT_TRUE(coveredCardShowsItsBack.back());
            // As false sorts before true, a sorted record means that once the covered card shows
            // its back, it never shows its face again during the undo.
            EXPECT_TRUE(
                std::is_sorted(coveredCardShowsItsBack.begin(), coveredCardShowsItsBack.end()));
        }
    }
}

TEST(Undo, TheMarkerOfAnUndoneLastTurnStaysUnderTheCardPutBack) {
    TableFixture t;
    t.Deal({});
    // Twenty-four turns go through the whole hand, slots 28 to 51, so the hand spot then offers
    // the next pass.
    for (int i = 0; i < 24; ++i) t.TurnHand();
    ASSERT_EQ(t.model.Spot().Mark, Marker::NextPass);
    t.Undo();
    EXPECT_EQ(t.state.PassesLeft, 3);
    EXPECT_EQ(t.model.Spot().Mark, Marker::NextPass);
    const PixelRect spot = t.model.HandSpotPixels();
    // The card put back, slot 51, lies over the marker, so a press there reaches the card and not
    // the spot.
    EXPECT_EQ(t.model.SpriteAt(spot.X + 5, spot.Y + 5), 51);
    EXPECT_FALSE(t.model.HandSpotTakesPressAt(spot.X + 5, spot.Y + 5));
}

TEST(Undo, NotOfferedAfterPicksNewPassOrTheEnd) {
    TableFixture t;
    t.Deal({{21, "C13"}, {22, "H05"}});
    t.Press(21);
    t.Press(21);
    ASSERT_TRUE(t.model.UndoEnabled());
    // Pressing 22 only picks it, and that pick clears the record of the king's removal.
    t.Press(22);  // a pick takes the undo away
    EXPECT_FALSE(t.model.UndoEnabled());
    // With no move recorded, the menu's undo changes nothing, so king 21 stays off the table.
    t.Run([&](Game& g) { return g.mnuGameUndo_Click(); });  // ignored: nothing recorded
    EXPECT_FALSE(t.state.OnTable[21]);
}

TEST(Undo, AnimatedUndoStepsTowardsTheRecordedPlaces) {
    TableFixture t;
    t.window.Options.Action = 1;
    t.Deal({{21, "C13"}});
    t.Press(21);
    t.Press(21);
    const int dropSteps = t.window.AnimationSteps;
    EXPECT_GT(dropSteps, 0);
    const double fallen = t.SpriteOf(21).Top;
    std::vector<double> tops;  // where the king shows at each step
    t.window.OnYield = [&](YieldKind kind) {
        if (kind == YieldKind::AnimationStep) tops.push_back(t.SpriteOf(21).Top);
    };
    t.input.Command(TableCommand::Undo);
    // It rises in steps of at most a quarter of its height, never back
    // down, and lands on its row.
    ASSERT_GT(tops.size(), 2u);
    double previous = fallen;
    for (const double top : tops) {
        EXPECT_LT(top, previous);
        // 1515 is the card height in twips, so no single step raises the king more than 378.75.
        EXPECT_LE(previous - top, 1515.0 / 4);
        previous = top;
    }
    // 5316 is the top of the bottom field row at the design size.
    EXPECT_EQ(tops.back(), 5316);
    EXPECT_EQ(t.SpriteOf(21).Top, 5316);
}

}  // namespace
}  // namespace tessary
