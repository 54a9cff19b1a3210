// This run's changes to the score table made again to the file as another
// copy of the game left it: results entered, names given, a clear.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "scores/score_changes.h"
#include "tests/scores/score_test_util.h"

namespace tessary {
namespace {

using test::Row;

// A result as the dialog enters it: no name yet.
ScoreEntry Result(int32_t points, double date, const QString& status = {}) {
    return Row(1, QString(), points, date, 0.5, status);
}

// A table of the given results, best first, as a load gives it.
ScoreTable TableOf(const std::vector<ScoreEntry>& rows) {
    ScoreTable table;
    for (size_t i = 0; i < rows.size(); ++i) {
        table[i] = rows[i];
        table[i].No = static_cast<int16_t>(i + 1);
    }
    return table;
}

// What a table holds, row by row: "name:points" for the rows in use.
std::vector<QString> Rows(const ScoreTable& table) {
    std::vector<QString> rows;
    for (const ScoreEntry& row : table) {
        if (row.No > 0) rows.push_back(QStringLiteral("%1:%2").arg(row.Name).arg(row.Point));
    }
    return rows;
}

struct MergeCase {
    const char* Name;
    // The file as this run last read or wrote it, and as another copy has
    // left it since.
    std::vector<ScoreEntry> Seen;
    std::vector<ScoreEntry> Now;
    // What this run did in between, on its own table.
    std::function<void(ScoreChanges&, const ScoreTable& seen)> Did;
    std::vector<QString> Expected;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.Name;
}

ScoreEntry Named(ScoreEntry row, const QString& name) {
    row.Name = name;
    return row;
}

const ScoreEntry kAnn = Named(Result(900, 46001), QStringLiteral("ann"));
const ScoreEntry kBob = Named(Result(700, 46002), QStringLiteral("bob"));
const ScoreEntry kCid = Named(Result(800, 46003), QStringLiteral("cid"));
const ScoreEntry kMine = Result(800, 46004);

const MergeCase kMerges[] = {
    {"EnteredGoesBelowEqualPointsOfTheOtherCopy",
     {kAnn, kBob},
     {kAnn, kCid, kBob},
     [](ScoreChanges& c, const ScoreTable&) { c.Entered(kMine); },
     {"ann:900", "cid:800", ":800", "bob:700"}},
    {"EnteredAndNamedBeforeAnySave",
     {},
     {kCid},
     [](ScoreChanges& c, const ScoreTable&) {
         c.Entered(kMine);
         c.Named(Named(kMine, QStringLiteral("me")));
     },
     {"cid:800", "me:800"}},
    {"EnteredThatNoLongerBeatsTheTenthRowStaysOut",
     {},
     std::vector<ScoreEntry>(10, kAnn),
     [](ScoreChanges& c, const ScoreTable&) { c.Entered(kMine); },
     std::vector<QString>(10, QStringLiteral("ann:900"))},
    {"ClearRemovesOnlyTheRowsThePlayerSaw",
     {kAnn, kBob},
     {kAnn, kCid, kBob},
     [](ScoreChanges& c, const ScoreTable& seen) { c.Cleared(seen); },
     {"cid:800"}},
    {"ClearThenANewResult",
     {kAnn},
     {kAnn, kBob},
     [](ScoreChanges& c, const ScoreTable& seen) {
         c.Entered(Result(100, 46000));
         c.Cleared(seen);
         c.Entered(kMine);
         c.Named(Named(kMine, QStringLiteral("me")));
     },
     {"me:800", "bob:700"}},
    {"ClearFindsARowTheOtherCopyNamedSince",
     {Result(700, 46002)},
     {kBob},
     [](ScoreChanges& c, const ScoreTable& seen) { c.Cleared(seen); },
     {}},
};

class MergedIntoTheFile : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergedIntoTheFile, KeepsTheOtherCopysResults) {
    const MergeCase& c = GetParam();
    ScoreChanges changes;
    c.Did(changes, TableOf(c.Seen));
    EXPECT_FALSE(changes.Empty());
    ScoreTable file = TableOf(c.Now);
    changes.ApplyTo(file);
    EXPECT_EQ(Rows(file), c.Expected);
    // Made once, they are not made again by the next save.
    changes.Saved();
    EXPECT_TRUE(changes.Empty());
    const ScoreTable before = file;
    changes.ApplyTo(file);
    EXPECT_EQ(Rows(file), Rows(before));
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedIntoTheFile, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return std::string(info.param.Name); });

// A name given after the result was saved goes to that result where the
// file still holds it, and nowhere when another copy's clear took it.
TEST(ScoreChanges, NameAfterTheSaveFindsTheResultOrNothing) {
    ScoreChanges changes;
    changes.Entered(kMine);
    changes.Saved();
    changes.Named(Named(kMine, QStringLiteral("me")));
    EXPECT_FALSE(changes.Empty());

    ScoreTable moved = TableOf({kAnn, kCid, Result(800, 46004), kBob});
    changes.ApplyTo(moved);
    EXPECT_EQ(Rows(moved), (std::vector<QString>{"ann:900", "cid:800", "me:800", "bob:700"}));

    ScoreTable cleared = TableOf({kCid});
    changes.ApplyTo(cleared);
    EXPECT_EQ(Rows(cleared), std::vector<QString>{"cid:800"});
}

// The dialog's reports, as the program records them.
TEST(ScoreChanges, RecordTakesWhatTheDialogReports) {
    ScoreTable table = TableOf({kAnn, kBob});
    ScoreChanges changes;
    InsertScoreEntry(table, kMine);
    changes.Record({ScoreChangeKind::Entered, 1, {}}, table);
    table[1].Name = QStringLiteral("me");
    changes.Record({ScoreChangeKind::Named, 1, {}}, table);
    ScoreTable file = TableOf({kAnn, kCid, kBob});
    changes.ApplyTo(file);
    EXPECT_EQ(Rows(file), (std::vector<QString>{"ann:900", "cid:800", "me:800", "bob:700"}));
    changes.Saved();

    const ScoreTable shown = table;
    ClearScores(table);
    changes.Record({ScoreChangeKind::Cleared, -1, shown}, table);
    changes.ApplyTo(file);
    EXPECT_EQ(Rows(file), std::vector<QString>{"cid:800"});
}

}  // namespace
}  // namespace tessary
