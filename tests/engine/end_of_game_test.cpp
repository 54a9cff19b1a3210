/*
 * Checks how a game ends: clearing the field with its bonus, the message and score dialog that
 * follow it, the top-ten threshold for that dialog, and the game-over check when no removal is
 * left. Positions come from PositionBuilder, which places chosen codes, cuts the field down to
 * listed slots, sets how many hand cards are left in the current card and the discard pile, sets
 * the passes left, or marks a game as already ended. The window stub records beeps, score dialogs,
 * the clock value, the top-ten scores and the pending result handed to it.
 */
#include <gtest/gtest.h>

#include "tests/support/table_fixture.h"

namespace tessary {
namespace {

using testing::TableFixture;

using testing::PositionBuilder;

// Worked score: 30 for the king, plus a bonus of 4 × 300 = 1200, minus 30 for each of the 24 hand
// cards still dealt, 720, gives 510, the figure the score label shows.
TEST(EndOfGame, ClearingTheFieldAddsTheBonusAndOpensTheScores) {
    TableFixture t;
    t.SetUp(PositionBuilder({{21, "S13"}}).FieldOnly({21}));
    // Clock is a date and time-of-day pair; clearing copies it into ResultDate and ResultTime.
    t.window.Clock = {44000, 0.25};
    t.Press(21);
    t.Press(21);
    EXPECT_EQ(t.state.Score, 30 + 4 * 300 - 24 * 30);
    EXPECT_EQ(t.state.ResultDate, 44000);
    EXPECT_EQ(t.state.ResultTime, 0.25);
    const MessageLabel& msg = t.model.ClearMessage();
    EXPECT_TRUE(msg.Shown);
    EXPECT_EQ(msg.Text, "Game Clear");
    EXPECT_EQ(msg.PointSize, 72);
    EXPECT_EQ(msg.Left, 0);
    EXPECT_EQ(msg.Width, t.window.Width);
    // The clear message spans the window's width and is centred vertically.
    EXPECT_DOUBLE_EQ(msg.Top, (t.window.Height - msg.Height) / 2);
    EXPECT_EQ(t.window.Beeps, 1);
    EXPECT_FALSE(t.model.UndoEnabled());
    EXPECT_EQ(t.state.GameOverFlag, true);
    EXPECT_EQ(t.window.ScoreDialogs, 1);
    // The pending result reaches the score dialog as Cleared and is reset to None once it has been
    // handed over.
    EXPECT_EQ(t.window.LastPendingResult, PendingResult::Cleared);
    EXPECT_EQ(t.state.PendingResult, PendingResult::None);
    EXPECT_EQ(t.model.Labels()[4].Text(), "得点 : 510 点");
    // The table takes no more presses; retry still works.
    t.Press(28);
    EXPECT_EQ(t.state.CurrentCard, "");
    EXPECT_FALSE(t.model.GameOverMessage().Shown);
    t.Run([&](Game& g) { return g.Retry(); });
    EXPECT_FALSE(t.model.ClearMessage().Shown);
    EXPECT_EQ(t.state.FieldCount, 28);
}

TEST(EndOfGame, PerfectGameThenAPlainClearShowsTheLargeMessageAgain) {
    TableFixture t;
    t.SetUp(PositionBuilder({{21, "S13"}}).FieldOnly({21}).HandLeft(0, 0));
    t.Press(21);
    t.Press(21);
    EXPECT_EQ(t.model.ClearMessage().Text, "Congratulations!\r\nPerfect Game");
    EXPECT_EQ(t.model.ClearMessage().PointSize, 36);
    EXPECT_EQ(t.window.LastPendingResult, PendingResult::Perfect);
    EXPECT_EQ(t.state.Score, 30 + 4 * 300);

    t.Run([&](Game& g) { return g.NewGame(); });
    t.SetUp(PositionBuilder({{21, "S13"}}).FieldOnly({21}));
    t.Press(21);
    t.Press(21);
    EXPECT_EQ(t.model.ClearMessage().Text, "Game Clear");
    EXPECT_EQ(t.model.ClearMessage().PointSize, 72);
}

// A score of 510 opens the dialog when the tenth-best score is 509 but not when it ties at 510;
// GameOverFlag is set either way.
TEST(EndOfGame, OnlyAScoreAboveTheTenthRowQualifies) {
    for (const int32_t tenth : {510, 509}) {
        TableFixture t;
        t.SetUp(PositionBuilder({{21, "S13"}}).FieldOnly({21}));
        t.window.TopTen.fill(tenth);
        t.Press(21);
        t.Press(21);
        ASSERT_EQ(t.state.Score, 510);
        EXPECT_EQ(t.window.ScoreDialogs, tenth < 510 ? 1 : 0) << tenth;
        EXPECT_EQ(t.state.GameOverFlag, true);
    }
}

// One game-over position: the field cards still available, the current card and the discard top
// ("" for none), and whether the game should be over.
struct OverCase {
    const char* name;
    std::vector<std::pair<int, const char*>> field;  // available field cards
    const char* current;
    const char* discardTop;
    bool over;
};

// Ranks decide each case: 2 and 3 against 5 and 6 give no 13 and no king; 6 + 7, 2 + 11, 3 + 10
// and 4 + 9 each make 13; a king anywhere can go alone.
TEST(EndOfGame, GameOverOnlyWithoutAnyMove) {
    const std::vector<OverCase> cases = {
        {"nothing pairs", {{21, "C02"}, {22, "C03"}}, "D05", "D06", true},
        {"current and discard pair", {{21, "C02"}}, "H06", "S07", false},
        {"current king alone", {{21, "C02"}}, "H13", "", false},
        {"discard king", {{21, "C02"}}, "", "S13", false},
        {"field king", {{21, "C13"}}, "", "", false},
        {"field pair", {{21, "C02"}, {27, "D11"}}, "", "", false},
        {"field with discard", {{21, "C03"}}, "", "D10", false},
        {"field with current", {{21, "C04"}}, "H09", "", false},
        {"nothing at all outside", {{21, "C04"}}, "", "", true},
    };
    for (const OverCase& c : cases) {
        TableFixture t;
        // Only the listed field cards are left; of the hand, the top of the
        // discard pile (slot 28) and the current card (the next slot).
        std::map<int, CardCode> placed;
        std::vector<int16_t> field;
        for (const auto& [slot, code] : c.field) {
            placed[slot] = code;
            field.push_back(static_cast<int16_t>(slot));
        }
        // A non-empty discard top takes slot 28 and pushes the current card up to slot 29;
        // otherwise the current card sits in 28. For example, "field with discard" puts D10 in 28
        // and leaves the current card empty.
        const int pile = *c.discardTop ? 1 : 0;
        if (pile) placed[28] = c.discardTop;
        if (*c.current) placed[28 + pile] = c.current;
        // No passes are left and at most one card each sits in the current card and the pile, so
        // the hand cannot go on and the game-over check applies.
        t.SetUp(PositionBuilder(placed)
                    .FieldOnly(field)
                    .HandLeft(*c.current ? 1 : 0, pile)
                    .PassesLeft(0));
        // The check says whether the game has just ended; the press it
        // belongs to then sounds the alert.
        t.Run([](Game& g) {
            RuleReport report;
            // CheckGameOver says whether the game has just ended; putting that in report.Beep lets
            // Run sound the one alert that the Beeps count checks.
            report.Beep = g.CheckGameOver();
            return report;
        });
        EXPECT_EQ(t.state.GameOverFlag, c.over ? true : false) << c.name;
        EXPECT_EQ(t.model.GameOverMessage().Shown, c.over) << c.name;
        EXPECT_EQ(t.window.Beeps, c.over ? 1 : 0) << c.name;
        if (c.over) {
            // Unlike the centred clear message, the game-over message sits at the top and spans
            // the full width.
            EXPECT_EQ(t.model.GameOverMessage().Top, 0);
            EXPECT_EQ(t.model.GameOverMessage().Width, t.window.Width);
        }
    }
}

// Pressing 21 twice picks and unpicks a card, which runs the rules; the bottom row holds no king
// or pair, yet the game is not over because the hand can still be turned.
TEST(EndOfGame, GameOverIsTestedOnlyWhenTheHandCannotGoOn) {
    TableFixture t;
    // Nothing in the bottom row pairs, yet the hand is full: no test runs.
    t.Deal({{21, "C02"},
            {22, "C03"},
            {23, "C04"},
            {24, "D02"},
            {25, "D03"},
            {26, "D04"},
            {27, "H02"}});
    t.Press(21);
    t.Press(21);
    EXPECT_EQ(t.state.GameOverFlag, false);
    EXPECT_FALSE(t.model.GameOverMessage().Shown);
}

}  // namespace
}  // namespace tessary
