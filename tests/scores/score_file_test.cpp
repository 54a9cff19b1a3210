#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <csignal>
#include <vector>

#include "score_test_util.h"
#include "scores/score_file.h"

namespace tessary {
namespace {

using test::ReadBytes;
using test::Row;
using test::WriteBytes;

const QString kFixtures = QStringLiteral(TESSARY_SCORES_FIXTURES);
const QString kFileName = QStringLiteral("TVKSCR.DAT");

// A table whose every row is in use and recognisable, to see which rows a
// failed load overwrote.
ScoreTable SentinelTable() {
    ScoreTable table;
    for (int i = 0; i < kScoreRows; ++i)
        table[i] = Row(static_cast<int16_t>(i + 1), QStringLiteral("old%1").arg(i), -i, 1, 0.1,
                       QStringLiteral("old"));
    return table;
}

class ScoreFileTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Folder() const { return dir_.path() + u'/'; }
    QString Path() const { return Folder() + kFileName; }
    QTemporaryDir dir_;
};

TEST_F(ScoreFileTest, ReadsJapaneseNamesInCodePage932) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("japanese.dat")));

    EXPECT_EQ(table[0].No, 1);
    EXPECT_EQ(table[0].Name, QStringLiteral("山田①～太郎"));
    EXPECT_EQ(table[0].Date, 36707);
    EXPECT_DOUBLE_EQ(table[0].Time, 59005.0 / 86400.0);
    EXPECT_EQ(table[0].Point, 5000);
    EXPECT_EQ(table[0].Status, QStringLiteral("Perfect"));

    EXPECT_EQ(table[1].Name, QStringLiteral("ﾀﾛｳ－∥＼"));
    EXPECT_EQ(table[1].Status, QString());
    EXPECT_EQ(table[2].Name, QString());
    EXPECT_DOUBLE_EQ(table[2].Time, 1.15740740740741e-05);
    EXPECT_EQ(table[2].Point, -1500);
    for (int i = 3; i < kScoreRows; ++i) EXPECT_TRUE(test::SameEntry(table[i], ScoreEntry{})) << i;
}

TEST_F(ScoreFileTest, WritesTheSameBytesAsTheCp932Fixture) {
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("山田①～太郎"), 5000, 36707, 59005.0 / 86400.0,
                   QStringLiteral("Perfect"));
    table[1] = Row(2, QStringLiteral("ﾀﾛｳ－∥＼"), 3200, 36708, 0.5);
    table[2] = Row(3, QString(), -1500, 45000, 1.0 / 86400.0);
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()), ReadBytes(kFixtures + QStringLiteral("japanese.dat")));
}

TEST_F(ScoreFileTest, DecodesNecAndIbmExtensions) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("extensions.dat")));
    EXPECT_EQ(table[0].Name, QStringLiteral("髙髙"));
    EXPECT_EQ(table[1].Name, QStringLiteral("①≒≒"));
}

TEST_F(ScoreFileTest, LoadThenSaveKeepsTheBytesOfAFileThisProgramWrote) {
    for (const char* name : {"japanese.dat", "other_status.dat"}) {
        ScoreTable table;
        ASSERT_TRUE(LoadScores(table, kFixtures, QString::fromLatin1(name)));
        ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
        EXPECT_EQ(ReadBytes(Path()), ReadBytes(kFixtures + QString::fromLatin1(name))) << name;
    }

    // Every kind of value the program makes, through a save, a load and a save.
    ScoreTable table;
    const std::vector<double> times = {0, 1.0 / 86400, 59005.0 / 86400, 0.5, 86399.0 / 86400};
    for (int i = 0; i < static_cast<int>(times.size()); ++i)
        table[i] =
            Row(static_cast<int16_t>(i + 1), QStringLiteral("名前%1 ,x").arg(i), 100000 - 1000 * i,
                36707 + i * 1000, times[i], i % 2 ? QStringLiteral("Perfect") : QString());
    table[5] = Row(6, QStringLiteral("  blanks  "), -2147483647 - 1, 2958465, 0.1);
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    const QByteArray first = ReadBytes(Path());

    ScoreTable back;
    ASSERT_TRUE(LoadScores(back, Folder(), kFileName));
    for (int i = 0; i < kScoreRows; ++i) {
        // The file keeps 15 significant digits of the time of day.
        EXPECT_NEAR(back[i].Time, table[i].Time, 1e-14) << i;
        back[i].Time = table[i].Time;
        EXPECT_TRUE(test::SameEntry(back[i], table[i])) << i;
    }
    ASSERT_TRUE(LoadScores(back, Folder(), kFileName));
    ASSERT_TRUE(SaveScores(back, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()), first);
}

TEST_F(ScoreFileTest, NumbersUseAPeriodWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("A"), 1234567, 36707, 0.5);
    const bool saved = SaveScores(table, Folder(), kFileName);
    ScoreTable back;
    const bool loaded = LoadScores(back, Folder(), kFileName);
    QLocale::setDefault(previous);

    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"A\",36707,0.5,1234567,\"\"\r\n"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(back[0].Time, 0.5);
}

TEST_F(ScoreFileTest, EmptyTableSavesAnEmptyFile) {
    ASSERT_FALSE(QFile::exists(Path()));
    ASSERT_TRUE(SaveScores(ScoreTable{}, Folder(), kFileName));
    ASSERT_TRUE(QFile::exists(Path()));
    EXPECT_EQ(QFile(Path()).size(), 0);

    ScoreTable table = SentinelTable();
    EXPECT_TRUE(LoadScores(table, Folder(), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("old0"));  // nothing to read, nothing replaced
}

TEST_F(ScoreFileTest, ThreeResultsSaveThreeRankedLines) {
    ScoreTable table;
    table[0] = Row(5, QStringLiteral("a"), 300);
    table[1] = Row(9, QStringLiteral("b"), 200);
    table[2] = Row(1, QStringLiteral("c"), 100);
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"a\",36707,0.5,300,\"\"\r\n"
                                            "2,\"b\",36707,0.5,200,\"\"\r\n"
                                            "3,\"c\",36707,0.5,100,\"\"\r\n"));
}

TEST_F(ScoreFileTest, MissingFileFailsAndLeavesTheTable) {
    ScoreTable table = SentinelTable();
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    for (int i = 0; i < kScoreRows; ++i) EXPECT_EQ(table[i].Name, QStringLiteral("old%1").arg(i));

    // A folder where the file should be cannot be read either.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(kFileName));
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("old0"));
}

TEST_F(ScoreFileTest, PathIsFolderImmediatelyFollowedByFileName) {
    ASSERT_TRUE(WriteBytes(dir_.path() + QStringLiteral("/preTVKSCR.DAT"),
                           "1,\"A\",36707,0.5,900,\"\"\r\n"));
    ScoreTable table;
    EXPECT_TRUE(LoadScores(table, dir_.path() + QStringLiteral("/pre"), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("A"));
}

TEST_F(ScoreFileTest, TwelveLinesLoadTenAndFail) {
    ScoreTable table;
    EXPECT_FALSE(LoadScores(table, kFixtures, QStringLiteral("twelve.dat")));
    for (int i = 0; i < kScoreRows; ++i) {
        EXPECT_EQ(table[i].Name, QStringLiteral("P%1").arg(i + 1));
        EXPECT_EQ(table[i].Point, 1200 - 100 * i);
    }
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()).count("\r\n"), 10);
}

TEST_F(ScoreFileTest, ZeroFirstFieldIsAnEmptyRowDroppedAtTheNextSave) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("zero_first_field.dat")));
    EXPECT_EQ(table[0].No, 7);
    EXPECT_EQ(table[1].No, 0);
    EXPECT_EQ(table[1].Name, QStringLiteral("B"));
    EXPECT_EQ(table[2].No, 5);
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"A\",36707,0.5,900,\"\"\r\n"
                                            "3,\"C\",36707,0.5,700,\"\"\r\n"));
}

TEST_F(ScoreFileTest, OtherStatusStaysAsRead) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("other_status.dat")));
    EXPECT_EQ(table[0].Status, QStringLiteral("ｸﾘｱ"));
    EXPECT_EQ(table[1].Status, QStringLiteral("Clear"));
}

TEST_F(ScoreFileTest, AcceptsTimesWithoutLeadingZeroAndInExponentForm) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("time_forms.dat")));
    const double moment = 59005.0 / 86400.0;
    EXPECT_DOUBLE_EQ(table[0].Time, moment);
    EXPECT_DOUBLE_EQ(table[1].Time, moment);
    EXPECT_DOUBLE_EQ(table[2].Time, 1.15740740740741e-05);
    EXPECT_DOUBLE_EQ(table[3].Time, moment);
    EXPECT_EQ(table[4].Name, QStringLiteral("E"));
    EXPECT_EQ(table[4].Date, 36707);
    EXPECT_EQ(table[4].Time, 0.5);
    EXPECT_EQ(table[4].Point, 500);
    EXPECT_EQ(table[4].Status, QStringLiteral("Perfect"));
}

struct BrokenCase {
    const char* file;
    int goodRows;  // rows read before the bad record
};

class BrokenFiles : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, FailKeepingTheRowsReadBefore) {
    const BrokenCase& c = GetParam();
    ScoreTable table = SentinelTable();
    EXPECT_FALSE(LoadScores(table, kFixtures, QString::fromLatin1(c.file)));
    for (int i = 0; i < c.goodRows; ++i) {
        EXPECT_EQ(table[i].Name, QString(QChar(u'A' + i))) << c.file << " row " << i;
        EXPECT_EQ(table[i].Status, QString()) << c.file << " row " << i;
    }
    // The bad record and everything after it leave their rows alone.
    for (int i = c.goodRows; i < kScoreRows; ++i)
        EXPECT_TRUE(test::SameEntry(table[i], SentinelTable()[i])) << c.file << " row " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenFiles,
                         testing::Values(BrokenCase{"broken_three_fields.dat", 2},
                                         BrokenCase{"broken_nine_fields.dat", 2},
                                         BrokenCase{"broken_no_closing_quote.dat", 2},
                                         BrokenCase{"broken_bad_cp932.dat", 2},
                                         BrokenCase{"broken_garbage.dat", 2}));

TEST_F(ScoreFileTest, RejectsFieldsThatAreNotTheirType) {
    const std::vector<QByteArray> lines = {
        "x,\"A\",36707,0.5,900,\"\"",     "1,\"A\",day,0.5,900,\"\"",
        "1,\"A\",36707,0.5,9.5,\"\"",     "1,\"A\",36707,nan,900,\"\"",
        "1,\"A\",1e300,0.5,900,\"\"",     "1,\"A\",36707,0.5,99999999999,\"\"",
        "70000,\"A\",36707,0.5,900,\"\"", "1,\"A\"x,36707,0.5,900,\"\"",
        "1,A\"B,36707,0.5,900,\"\"",      "1,\"A\tB\",36707,0.5,900,\"\"",
        "1,\"A\",36707,0.5,900,\"\",",    "1,\"A\",36707,0.5,900",
    };
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(WriteBytes(Path(), line + "\r\n"));
        ScoreTable table = SentinelTable();
        EXPECT_FALSE(LoadScores(table, Folder(), kFileName)) << line.constData();
        EXPECT_EQ(table[0].Name, QStringLiteral("old0")) << line.constData();
    }
}

TEST_F(ScoreFileTest, HugeFilesFailCheaplyAndKeepWhatWasRead) {
    // One 20 MB line.
    ASSERT_TRUE(WriteBytes(Path(), QByteArray(20 * 1024 * 1024, 'x')));
    ScoreTable table = SentinelTable();
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("old0"));

    // 20 MB of good records: the first ten are read.
    const QByteArray line = "1,\"A\",36707,0.5,900,\"\"\r\n";
    ASSERT_TRUE(WriteBytes(Path(), line.repeated(20 * 1024 * 1024 / line.size())));
    table = SentinelTable();
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    for (int i = 0; i < kScoreRows; ++i) EXPECT_EQ(table[i].Name, QStringLiteral("A")) << i;

    // 20 MB of line ends.
    ASSERT_TRUE(WriteBytes(Path(), QByteArray("\r\n").repeated(10 * 1024 * 1024)));
    table = SentinelTable();
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("old0"));
}

TEST_F(ScoreFileTest, SavingWhereNoFileCanBeMadeFails) {
    const QString blocker = dir_.path() + QStringLiteral("/plain");
    ASSERT_TRUE(WriteBytes(blocker, "not a folder"));
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("A"), 900);
    EXPECT_FALSE(SaveScores(table, blocker + u'/', kFileName));
    EXPECT_EQ(ReadBytes(blocker), QByteArray("not a folder"));
}

TEST_F(ScoreFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const QByteArray old = ReadBytes(kFixtures + QStringLiteral("japanese.dat"));
    ASSERT_TRUE(WriteBytes(Path(), old));
    ScoreTable table;
    for (int i = 0; i < kScoreRows; ++i)
        table[i] = Row(1, QStringLiteral("a long enough name %1").arg(i), 100);

    // A file size limit below the new content makes the write fail the way a
    // full disk does, even for root.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool saved = SaveScores(table, Folder(), kFileName);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(Path()), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{kFileName});
}

TEST_F(ScoreFileTest, UnstorableCharactersNeverBreakTheFile) {
    ScoreTable table;
    table[0] =
        Row(1, QStringLiteral("a\"b\r\nc\td〜e😀f"), 900, 36707, 0.5, QStringLiteral("Per\"fect"));
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"abcdef\",36707,0.5,900,\"Perfect\"\r\n"));
}

}  // namespace
}  // namespace tessary
