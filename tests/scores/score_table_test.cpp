/*
 * Tests for EnterPendingResult, which puts a pending result into a fixed table of kScoreRows rows
 * ordered by points and returns the row it used, and for ClearScores. The parameterised suite
 * builds a table from a list of points, enters one result and checks four things: the returned
 * row, the points of the used rows, that the used rows run unbroken from row 0, and that rows
 * above the new one are untouched while rows below are the old ones moved down by one. Two plain
 * tests cover a cleared table and empty rows being moved down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scores/score_table.h"
#include "tests/scores/score_test_util.h"

namespace tessary {
namespace {

using test::Row;

// Fills rows 0.. with the given points, names "R<points>"; the rest stay empty.
ScoreTable TableWith(const std::vector<int32_t>& points) {
    ScoreTable table;
    // Rows are numbered 1..n and each gets its own date, 36000+i. The shift checks can then tell
    // moved rows apart by date even when their points are equal.
    for (size_t i = 0; i < points.size(); ++i)
        table[i] = Row(static_cast<int16_t>(i + 1), QStringLiteral("R%1").arg(points[i]), points[i],
                       36000 + static_cast<double>(i), 0.25);
    return table;
}

// One entry case: the points before, the pending kind and score entered, the row
// EnterPendingResult should return, and the points after.
struct EnterCase {
    const char* what;
    std::vector<int32_t> before;
    // Pending kind passed to EnterPendingResult: the cases use 1, and 2 (kPendingPerfect, which
    // sets Status "Perfect"); 0 and -1 enter nothing.
    int16_t pending;
    int32_t score;
    // Expected returned row, or -1 when nothing is entered and the table must stay as it was.
    int16_t rank;
    std::vector<int32_t> after;  // points of the used rows afterwards, in order
};

class EnterPendingResultCases : public testing::TestWithParam<EnterCase> {};

TEST_P(EnterPendingResultCases, PlacesTheResultAndShiftsTheRest) {
    const EnterCase& c = GetParam();
    ScoreTable table = TableWith(c.before);
    const ScoreTable old = table;

    // Date 40000 and time 0.75 differ from every TableWith row, so the new entry can be told apart
    // from the rows around it.
    EXPECT_EQ(EnterPendingResult(table, c.pending, c.score, 40000, 0.75), c.rank) << c.what;

    // Used rows are those with No > 0. Each must match the next expected point, and its index must
    // equal the count seen so far, so a gap between used rows fails.
    size_t used = 0;
    for (int i = 0; i < kScoreRows; ++i) {
        if (table[i].No > 0) {
            ASSERT_LT(used, c.after.size()) << c.what << " row " << i;
            EXPECT_EQ(table[i].Point, c.after[used]) << c.what << " row " << i;
            EXPECT_EQ(i, static_cast<int>(used)) << c.what << ": used rows must be unbroken";
            ++used;
        }
    }
    EXPECT_EQ(used, c.after.size()) << c.what;

    // With nothing entered, every row must be exactly as before.
    if (c.rank < 0) {
        for (int i = 0; i < kScoreRows; ++i) EXPECT_TRUE(test::SameEntry(table[i], old[i]));
        return;
    }
    // Rows above the new one are untouched, rows below are the old ones moved down.
    for (int i = 0; i < c.rank; ++i) EXPECT_TRUE(test::SameEntry(table[i], old[i])) << i;
    // Row i must hold old row i-1. Old row kScoreRows-1 has nowhere to go, so in a full table it
    // falls off. No is compared only as used or empty, so the test does not fix how moved rows are
    // numbered.
    for (int i = c.rank + 1; i < kScoreRows; ++i) {
        EXPECT_EQ(table[i].Name, old[i - 1].Name) << c.what << " row " << i;
        EXPECT_EQ(table[i].Date, old[i - 1].Date) << c.what << " row " << i;
        EXPECT_EQ(table[i].No > 0, old[i - 1].No > 0) << c.what << " row " << i;
    }
    const ScoreEntry& entry = table[c.rank];
    EXPECT_GT(entry.No, 0);
    EXPECT_EQ(entry.Name, QString());
    EXPECT_EQ(entry.Date, 40000);
    EXPECT_EQ(entry.Time, 0.75);
    EXPECT_EQ(entry.Point, c.score);
    EXPECT_EQ(entry.Status, c.pending == kPendingPerfect ? QStringLiteral("Perfect") : QString());
}

// Ten descending scores, which the cases treat as a full table.
const std::vector<int32_t> kFull = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};

// Examples. "equal scores go below": 800 passes both 800s and lands in row 3, above 700. "in the
// middle": 650 goes below 700 (row 3) into row 4, and 100 drops off. "equal to every row": 500
// goes below all ten 500s, so it replaces row 9 and returns 9 rather than -1.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterPendingResultCases,
    testing::Values(
        EnterCase{"empty table", {}, 1, 100, 0, {100}},
        EnterCase{"perfect into empty table", {}, 2, 100, 0, {100}},
        EnterCase{
            "equal scores go below", {900, 800, 800, 700}, 1, 800, 3, {900, 800, 800, 800, 700}},
        EnterCase{"below every row", {900, 800}, 1, 50, 2, {900, 800, 50}},
        EnterCase{"top entry shifts all and row 9 drops",
                  kFull,
                  2,
                  2000,
                  0,
                  {2000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        EnterCase{"into the last row replaces it",
                  kFull,
                  1,
                  150,
                  9,
                  {1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}},
        EnterCase{"in the middle of a full table",
                  kFull,
                  1,
                  650,
                  4,
                  {1000, 900, 800, 700, 650, 600, 500, 400, 300, 200}},
        EnterCase{"equal to every row of a full table", std::vector<int32_t>(10, 500), 1, 500, 9,
                  std::vector<int32_t>(10, 500)},
        EnterCase{"no pending result (0)", {900, 800}, 0, 5000, -1, {900, 800}},
        EnterCase{"no pending result (-1)", {900, 800}, -1, 5000, -1, {900, 800}}));

// Trace: 300 goes to row 0. Then 500 beats it and takes row 0, moving 300 to row 1. Perfect 400
// lands in row 1, and 1 ends in row 3, giving 500, 400, 300, 1. The "Perfect" status stays with
// 400 in row 1.
TEST(EnterPendingResult, ClearedTableSortsLaterResultsByPoints) {
    ScoreTable table = TableWith(kFull);
    ClearScores(table);
    for (const ScoreEntry& row : table) EXPECT_TRUE(test::SameEntry(row, ScoreEntry{}));

    EXPECT_EQ(EnterPendingResult(table, 1, 300, 1, 0), 0);
    EXPECT_EQ(EnterPendingResult(table, 1, 500, 2, 0), 0);
    EXPECT_EQ(EnterPendingResult(table, 2, 400, 3, 0), 1);
    EXPECT_EQ(EnterPendingResult(table, 1, 1, 4, 0), 3);
    const std::vector<int32_t> expected = {500, 400, 300, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(table[i].No, 0) << i;
        EXPECT_EQ(table[i].Point, expected[i]) << i;
    }
    EXPECT_EQ(table[1].Status, QStringLiteral("Perfect"));
    for (int i = 4; i < kScoreRows; ++i) EXPECT_EQ(table[i].No, 0) << i;
}

// The single row 900 moves to row 1 with its name, and the empty rows it pushes down stay empty
// (No 0).
TEST(EnterPendingResult, EmptyRowsMovedDownStayEmpty) {
    ScoreTable table = TableWith({900});
    EnterPendingResult(table, 1, 1000, 1, 0);
    EXPECT_EQ(table[0].Point, 1000);
    EXPECT_EQ(table[1].Name, QStringLiteral("R900"));
    EXPECT_GT(table[1].No, 0);
    for (int i = 2; i < kScoreRows; ++i) EXPECT_EQ(table[i].No, 0) << i;
}

}  // namespace
}  // namespace tessary
