/*
 * Tests for LoadScores, SaveScores and EncodeScoreFile on the score file. The file is CRLF lines
 * of the form rank,"name",date,time,points,"status", saved in code page 932 with a period for
 * decimals. Each fixture test works in its own temporary folder, and paths are the folder followed
 * directly by the file name. A load fills rows from the top in file order and skips a damaged
 * record without leaving a hole. It reports failure but keeps what it read, and leaves rows past
 * the last record as they were. A save numbers ranks from the row position, drops rows whose rank
 * is zero, and keeps a file that did not load cleanly as ".bak" before replacing it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include <sys/stat.h>

#include "scores/score_file.h"
#include "tests/scores/score_test_util.h"
#include "tests/support/file_size_limit.h"

namespace tessary {
namespace {

using test::ReadBytes;
using test::Row;
using test::WriteBytes;

// Fixture folder set at build time; file names are appended to it with no separator, so it has to
// end in one.
const QString kFixtures = QStringLiteral(TESSARY_SCORES_FIXTURES);
const QString kFileName = QStringLiteral("TVKSCR.DAT");

// A table whose every row is in use and recognisable, to see which rows a
// failed load overwrote.
ScoreTable SentinelTable() {
    // Every row is filled so a test can tell a row a load replaced from one it left alone; row i
    // has name "old<i>" and rank i + 1.
    ScoreTable table;
    for (int i = 0; i < kScoreRows; ++i)
        table[i] = Row(static_cast<int16_t>(i + 1), QStringLiteral("old%1").arg(i), -i, 1, 0.1,
                       QStringLiteral("old"));
    return table;
}

class ScoreFileTest : public testing::Test {
  protected:
    // A failed ASSERT in SetUp stops the test before its body runs, so no test touches a temporary
    // folder that could not be made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // The trailing slash matters because the score path is the folder string followed directly by
    // the name, as PathIsFolderImmediatelyFollowedByFileName shows.
    QString Folder() const { return dir_.path() + u'/'; }
    QString Path() const { return Folder() + kFileName; }
    QTemporaryDir dir_;
};

TEST_F(ScoreFileTest, ReadsJapaneseNamesInCodePage932) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("japanese.dat")));

    // Row 0 of the fixture shows how each field maps onto ScoreEntry; its time 59005/86400 is a
    // time of day as a fraction of a day.
    EXPECT_EQ(table[0].No, 1);
    EXPECT_EQ(table[0].Name, QStringLiteral("山田①～太郎"));
    EXPECT_EQ(table[0].Date, 36707);
    EXPECT_DOUBLE_EQ(table[0].Time, 59005.0 / 86400.0);
    EXPECT_EQ(table[0].Point, 5000);
    EXPECT_EQ(table[0].Status, QStringLiteral("Perfect"));

    EXPECT_EQ(table[1].Name, QStringLiteral("ﾀﾛｳ－∥＼"));
    EXPECT_EQ(table[1].Status, QString());
    EXPECT_EQ(table[2].Name, QString());
    // One second as a fraction of a day, 1/86400, kept to 15 significant digits in the file:
    // 1.15740740740741e-05.
    EXPECT_DOUBLE_EQ(table[2].Time, 1.15740740740741e-05);
    EXPECT_EQ(table[2].Point, -1500);
    // The fixture has three lines, so the other rows keep the default entry the table started
    // with.
    for (int i = 3; i < kScoreRows; ++i) EXPECT_TRUE(test::SameEntry(table[i], ScoreEntry{})) << i;
}

TEST_F(ScoreFileTest, WritesTheSameBytesAsTheCp932Fixture) {
    ScoreTable table;
    // Row takes rank, name, points, date, time and status; the file writes them in the order rank,
    // name, date, time, points, status.
    table[0] = Row(1, QStringLiteral("山田①～太郎"), 5000, 36707, 59005.0 / 86400.0,
                   QStringLiteral("Perfect"));
    table[1] = Row(2, QStringLiteral("ﾀﾛｳ－∥＼"), 3200, 36708, 0.5);
    table[2] = Row(3, QString(), -1500, 45000, 1.0 / 86400.0);
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    // Byte equality with the fixture pins down the encoding, the quoting, the number formats and
    // the CRLF line ends all at once.
    EXPECT_EQ(ReadBytes(Path()), ReadBytes(kFixtures + QStringLiteral("japanese.dat")));
}

TEST_F(ScoreFileTest, DecodesNecAndIbmExtensions) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("extensions.dat")));
    EXPECT_EQ(table[0].Name, QStringLiteral("髙髙"));
    EXPECT_EQ(table[1].Name, QStringLiteral("①≒≒"));
}

TEST_F(ScoreFileTest, LoadThenSaveKeepsTheBytesOfAFileThisProgramWrote) {
    // Loading a fixture and saving it again must give its exact bytes back, so nothing is lost or
    // reformatted on the way through.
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
    // The point value is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int. The expression keeps the smallest int without a wider type.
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
    // A second load of the saved file and a save of that must reproduce the first save byte for
    // byte, so the format reaches a fixed point after one round.
    ASSERT_TRUE(LoadScores(back, Folder(), kFileName));
    ASSERT_TRUE(SaveScores(back, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(Path()), first);
}

TEST_F(ScoreFileTest, NumbersUseAPeriodWhateverTheLocale) {
    // The previous default locale is restored before the ASSERTs. A failing ASSERT returns at once
    // and would otherwise leave German, with its comma decimal separator, in force for later
    // tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("A"), 1234567, 36707, 0.5);
    const bool saved = SaveScores(table, Folder(), kFileName);
    ScoreTable back;
    const bool loaded = LoadScores(back, Folder(), kFileName);
    QLocale::setDefault(previous);

    ASSERT_TRUE(saved);
    // Neither the time 0.5 nor the points 1234567 take German decimal or grouping marks.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"A\",36707,0.5,1234567,\"\"\r\n"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(back[0].Time, 0.5);
}

TEST_F(ScoreFileTest, EmptyTableSavesAnEmptyFile) {
    ASSERT_FALSE(QFile::exists(Path()));
    ASSERT_TRUE(SaveScores(ScoreTable{}, Folder(), kFileName));
    ASSERT_TRUE(QFile::exists(Path()));
    EXPECT_EQ(QFile(Path()).size(), 0);

    // An empty file loads as a success, but with no records it replaces no row, so the sentinel
    // survives.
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
    // Ranks 5, 9 and 1 in the table are ignored; the save writes 1, 2 and 3 from the row
    // positions. Date and time are the defaults Row supplies.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"a\",36707,0.5,300,\"\"\r\n"
                                            "2,\"b\",36707,0.5,200,\"\"\r\n"
                                            "3,\"c\",36707,0.5,100,\"\"\r\n"));
}

TEST_F(ScoreFileTest, MissingFileFailsAndLeavesTheTable) {
    ScoreTable table = SentinelTable();
    // A missing file fails without touching any row.
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    for (int i = 0; i < kScoreRows; ++i) EXPECT_EQ(table[i].Name, QStringLiteral("old%1").arg(i));

    // A folder where the file should be cannot be read either.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(kFileName));
    // A folder under the file's name also fails the load, and the rows stay as they were.
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("old0"));
}

TEST_F(ScoreFileTest, PathIsFolderImmediatelyFollowedByFileName) {
    ASSERT_TRUE(WriteBytes(dir_.path() + QStringLiteral("/preTVKSCR.DAT"),
                           "1,\"A\",36707,0.5,900,\"\"\r\n"));
    ScoreTable table;
    // "pre" plus "TVKSCR.DAT" names "preTVKSCR.DAT". The folder argument is a plain prefix, not a
    // directory that gets a separator added.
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
    // A save writes only the ten rows, one CRLF each.
    EXPECT_EQ(ReadBytes(Path()).count("\r\n"), 10);
}

TEST_F(ScoreFileTest, ZeroFirstFieldIsAnEmptyRowDroppedAtTheNextSave) {
    ScoreTable table;
    // A record whose first field is 0 is still read into its row with rank 0 and its name.
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("zero_first_field.dat")));
    EXPECT_EQ(table[0].No, 7);
    EXPECT_EQ(table[1].No, 0);
    EXPECT_EQ(table[1].Name, QStringLiteral("B"));
    EXPECT_EQ(table[2].No, 5);
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    // The save skips the rank-0 row and ranks the rest by position: row 0 becomes 1, and row 2
    // becomes 3, not 2.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"A\",36707,0.5,900,\"\"\r\n"
                                            "3,\"C\",36707,0.5,700,\"\"\r\n"));
}

TEST_F(ScoreFileTest, OtherStatusStaysAsRead) {
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("other_status.dat")));
    // A status other than the ones the program writes is kept as read, both half-width katakana
    // and a Latin word.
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
    // The fifth record reads every field, proving the unusual time forms above do not disturb the
    // parsing of the lines after them.
    EXPECT_EQ(table[4].Name, QStringLiteral("E"));
    EXPECT_EQ(table[4].Date, 36707);
    EXPECT_EQ(table[4].Time, 0.5);
    EXPECT_EQ(table[4].Point, 500);
    EXPECT_EQ(table[4].Status, QStringLiteral("Perfect"));
}

// A damaged record between two good ones, in every way a record can be
// damaged: the load says it failed, loses that record alone, keeps the two
// others in their order and leaves the rows no record reached as they were;
// a save of what was read writes the two good records back.
struct BadRecord {
    // Used as the test name suffix, so it must be unique and made only of letters, digits and
    // underscores.
    const char* name;
    // Placed as the middle line of three, between two good records, with CRLF on both sides.
    QByteArray bytes;  // the record, without its line end
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of dumping the raw bytes.
void PrintTo(const BadRecord& c, std::ostream* out) {
    *out << c.name;
}

// 4096 bytes of noise, several lines of it, the same every run.
QByteArray Garbage() {
    // A fixed seed makes the 4096 bytes the same on every run, so a failure can be reproduced.
    std::mt19937 rng(932);
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>(rng() % 256));
    return bytes;
}

const std::vector<BadRecord> kBadRecords = {
    {"ThreeFields", "2,\"X\",36702"},
    {"NineFields", "2,\"X\",36702,0.25,900,\"\",7,8,9"},
    {"OneFieldTooMany", "1,\"A\",36707,0.5,900,\"\","},
    {"FiveFields", "1,\"A\",36707,0.5,900"},
    {"UnclosedQuote", "2,\"X,36702,0.25,900,Perfect"},
    {"TextAfterAQuote", "1,\"A\"x,36707,0.5,900,\"\""},
    {"QuoteInAnUnquotedName", "1,A\"B,36707,0.5,900,\"\""},
    {"TabInAName", "1,\"A\tB\",36707,0.5,900,\"\""},
    {"NulInAName", QByteArray("2,\"P") + '\0' + QByteArray("2\",36702,0.25,900,\"\"")},
    {"BadCodePage932", "2,\"\x81\x7f\xff\",36702,0.25,900,\"\""},
    {"NoCodePage932At", "3,\"\xff\xfe\",36707,0.5,700,\"\""},
    {"LeadByteWithoutItsSecond", "1,\"A\",36707,0.5,900,\"\"\x81"},
    {"RankNotANumber", "x,\"A\",36707,0.5,900,\"\""},
    {"RankTooLarge", "70000,\"A\",36707,0.5,900,\"\""},
    {"DateNotANumber", "1,\"A\",day,0.5,900,\"\""},
    {"DateTooLarge", "1,\"A\",1e300,0.5,900,\"\""},
    {"TimeNotANumber", "1,\"A\",36707,nan,900,\"\""},
    {"PointsNotWhole", "1,\"A\",36707,0.5,9.5,\"\""},
    {"PointsTooLarge", "1,\"A\",36707,0.5,99999999999,\"\""},
    {"PointsFarTooLarge", "2,\"P2\",36702,0.25,99999999999999999999,\"\""},
    {"BlankLine", ""},
    {"Garbage", Garbage()},
};

class BadRecords : public testing::TestWithParam<BadRecord> {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
};

TEST_P(BadRecords, LoseOnlyThemselves) {
    const QString folder = dir_.path() + u'/';
    // Layout: good record A, the damaged bytes, then good record B with status "Perfect".
    ASSERT_TRUE(WriteBytes(folder + kFileName, "1,\"A\",36707,0.5,900,\"\"\r\n" + GetParam().bytes +
                                                   "\r\n2,\"B\",36707,0.25,800,\"Perfect\"\r\n"));
    ScoreTable table = SentinelTable();
    // The load reports failure, yet A and B land in rows 0 and 1 with no gap for the skipped
    // record.
    EXPECT_FALSE(LoadScores(table, folder, kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("A"));
    EXPECT_EQ(table[0].Point, 900);
    EXPECT_EQ(table[1].Name, QStringLiteral("B"));
    EXPECT_EQ(table[1].Point, 800);
    EXPECT_EQ(table[1].Status, QStringLiteral("Perfect"));
    // Rows 2 to 9 keep their sentinel values, since no record reached them.
    for (int i = 2; i < kScoreRows; ++i) {
        EXPECT_TRUE(test::SameEntry(table[i], SentinelTable()[i])) << "row " << i;
    }

    ScoreTable read;
    // A second load starts from a default table, so the save below holds only what the file gave.
    EXPECT_FALSE(LoadScores(read, folder, kFileName));
    const QString saved = dir_.path() + QStringLiteral("/saved/");
    // The "saved" folder does not exist yet, so the save also has to create it.
    ASSERT_TRUE(SaveScores(read, saved, kFileName));
    // Only A and B are written back; the damaged record does not come back.
    EXPECT_EQ(ReadBytes(saved + kFileName).count("\r\n"), 2);
    ScoreTable back;
    ASSERT_TRUE(LoadScores(back, saved, kFileName));
    EXPECT_EQ(back[0].Name, QStringLiteral("A"));
    EXPECT_EQ(back[1].Name, QStringLiteral("B"));
    // Row 2 stays default because the saved file holds two records.
    EXPECT_TRUE(test::SameEntry(back[2], ScoreEntry{}));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BadRecords, testing::ValuesIn(kBadRecords),
                         [](const testing::TestParamInfo<BadRecord>& info) {
                             return std::string(info.param.name);
                         });

// damaged_nul.dat and damaged_nan.dat: ten lines, the second damaged. The
// nine others are read in their order, with no hole.
void ExpectTheNineGoodRows(const ScoreTable& table) {
    // Record 2 is the damaged one, so table row p holds record kept[p]. For example, row 1 holds
    // record 3, with name P3, points 1100 - 300 = 800 and date 36703.
    const std::vector<int> kept = {1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int p = 0; p < static_cast<int>(kept.size()); ++p) {
        const int n = kept[p];
        EXPECT_EQ(table[p].Name, QStringLiteral("P%1").arg(n)) << "row " << p;
        EXPECT_EQ(table[p].Point, 1100 - 100 * n) << "row " << p;
        EXPECT_EQ(table[p].Date, 36700 + n) << "row " << p;
    }
}

TEST_F(ScoreFileTest, TenMegabyteLineIsSkippedAndTheLinesAfterItAreRead) {
    QByteArray bytes = ReadBytes(kFixtures + QStringLiteral("damaged_nan.dat"));
    // secondLine is the offset just past the first CRLF. thirdLine - secondLine - 2 is then the
    // second line's length without its line end, so only its text is replaced.
    const qsizetype secondLine = bytes.indexOf("\r\n") + 2;
    const qsizetype thirdLine = bytes.indexOf("\r\n", secondLine) + 2;
    // The second line becomes ten million '7' bytes. The load must skip it as one damaged line and
    // still read the nine after it.
    bytes.replace(secondLine, thirdLine - secondLine - 2, QByteArray(10 * 1000 * 1000, '7'));
    ASSERT_TRUE(WriteBytes(Path(), bytes));

    ScoreTable table;
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    ExpectTheNineGoodRows(table);
}

struct CleanCase {
    const char* file;
    // The expected names for rows 0 onward; the other rows are not checked.
    std::vector<const char*> names;  // UTF-8
};

TEST_F(ScoreFileTest, ByteOrderMarkAndEveryKindOfLineEndAreRead) {
    const std::vector<CleanCase> cases = {
        {"bom.dat", {"A", "B"}},
        {"line_ends.dat", {"山田", "ﾀﾛｳ", "①", "D"}},
    };
    for (const CleanCase& c : cases) {
        ScoreTable table = SentinelTable();
        EXPECT_TRUE(LoadScores(table, kFixtures, QString::fromLatin1(c.file))) << c.file;
        for (int p = 0; p < static_cast<int>(c.names.size()); ++p) {
            EXPECT_EQ(table[p].Name, QString::fromUtf8(c.names[p])) << c.file << " row " << p;
            EXPECT_EQ(table[p].No, p + 1) << c.file << " row " << p;
            EXPECT_EQ(table[p].Point, 900 - 100 * p) << c.file << " row " << p;
        }
    }
    ScoreTable table;
    // Row 0's status is checked on a fresh load, so the byte order mark did not disturb the last
    // field of the first line either.
    ASSERT_TRUE(LoadScores(table, kFixtures, QStringLiteral("bom.dat")));
    EXPECT_EQ(table[0].Status, QStringLiteral("Perfect"));
}

// An editor's UTF-8 copy of a file reads as the file did, and a save writes
// code page 932 again.
TEST_F(ScoreFileTest, Utf8FileIsReadAsUtf8AndSavedAsCodePage932) {
    // The code page 932 fixture is the reference, both for what the UTF-8 copies must load as and
    // for the bytes their save must produce.
    const QByteArray cp932 = ReadBytes(kFixtures + QStringLiteral("japanese.dat"));
    ScoreTable expected;
    ASSERT_TRUE(LoadScores(expected, kFixtures, QStringLiteral("japanese.dat")));
    for (const char* file : {"utf8_japanese.dat", "utf8_bom_japanese.dat"}) {
        ScoreTable table;
        EXPECT_TRUE(LoadScores(table, kFixtures, QString::fromLatin1(file))) << file;
        for (int i = 0; i < kScoreRows; ++i)
            EXPECT_TRUE(test::SameEntry(table[i], expected[i])) << file << " row " << i;
        ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
        EXPECT_EQ(ReadBytes(Path()), cp932) << file;
    }
}

// A file in code page 932 is read as such even where a line of it happens
// to be valid UTF-8.
TEST_F(ScoreFileTest, CodePage932IsNotTakenForUtf8) {
    // C3 B1 is "ﾃｱ" in code page 932 and "ñ" in UTF-8; the next line is not
    // UTF-8, so neither is the file.
    QByteArray bytes = QByteArray("1,\"\xc3\xb1\",36707,0.5,900,\"\"\r\n");
    // split('\n')[1] gives the fixture's second line with its CR still attached, and the appended
    // "\n" restores the CRLF. That line's half-width name bytes are not UTF-8, so the whole file
    // is taken as code page 932.
    bytes += ReadBytes(kFixtures + QStringLiteral("japanese.dat")).split('\n')[1] + "\n";
    ASSERT_TRUE(WriteBytes(Path(), bytes));
    ScoreTable table;
    EXPECT_TRUE(LoadScores(table, Folder(), kFileName));
    // C3 B1 decodes as the two half-width characters, not as one UTF-8 character.
    EXPECT_EQ(table[0].Name, QStringLiteral("ﾃｱ"));
    EXPECT_EQ(table[1].Name, QStringLiteral("ﾀﾛｳ－∥＼"));
}

TEST_F(ScoreFileTest, SaveKeepsAFileThatDidNotLoadCleanlyAsBak) {
    const QString bak = Path() + QStringLiteral(".bak");
    const QByteArray damaged = ReadBytes(kFixtures + QStringLiteral("damaged_nul.dat"));
    ASSERT_TRUE(WriteBytes(Path(), damaged));
    ASSERT_TRUE(WriteBytes(bak, "an older copy"));

    ScoreTable table;
    // damaged_nul.dat fails to load; that failed load is what makes the next save keep the old
    // file as ".bak".
    ASSERT_FALSE(LoadScores(table, Folder(), kFileName));
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    // The earlier ".bak" is replaced by the damaged file's exact bytes.
    EXPECT_EQ(ReadBytes(bak), damaged) << "the older copy is replaced by the damaged file";
    ScoreTable back;
    EXPECT_TRUE(LoadScores(back, Folder(), kFileName));
    ExpectTheNineGoodRows(back);

    // The file now loads cleanly: a later save leaves the copy alone.
    back[0].Name = QStringLiteral("changed");
    // This save follows a clean load, so ".bak" keeps the damaged bytes from before.
    ASSERT_TRUE(SaveScores(back, Folder(), kFileName));
    EXPECT_EQ(ReadBytes(bak), damaged);
    // Listing hidden files too shows that no temporary or extra file was left in the folder, only
    // the score file and its copy.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{kFileName, kFileName + QStringLiteral(".bak")}));
}

TEST_F(ScoreFileTest, CleanOrMissingFileMakesNoBak) {
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("A"), 900);
    // No file existed before this save, so nothing was kept as ".bak".
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));  // no file before
    // A file from another writer that reads cleanly all the same.
    ASSERT_TRUE(WriteBytes(Path(), ReadBytes(kFixtures + QStringLiteral("time_forms.dat"))));
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFileName});
}

// The damaged file is kept by its name, not copied: a file size limit far
// below its size keeps neither the copy nor the save from being made.
TEST_F(ScoreFileTest, DamagedFileIsKeptWholeWithoutACopy) {
    const QString bak = Path() + QStringLiteral(".bak");
    QByteArray damaged = ReadBytes(kFixtures + QStringLiteral("damaged_nul.dat"));
    // The extra 20000-byte line makes the damaged file far larger than the 4096-byte limit below,
    // so copying its bytes would fail.
    damaged += QByteArray(20000, 'x') + "\r\n";
    ASSERT_TRUE(WriteBytes(Path(), damaged));
    ASSERT_TRUE(WriteBytes(bak, "an older copy"));
    ScoreTable table;
    ASSERT_FALSE(LoadScores(table, Folder(), kFileName));

    bool saved = false;
    {
        // Room for the new table, not for a copy.
        test::ScopedFileSizeLimit tight(4096);
        ASSERT_TRUE(tight.Active());
        saved = SaveScores(table, Folder(), kFileName);
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadBytes(bak), damaged);
    // The saved file holds exactly what EncodeScoreFile gives for the table.
    EXPECT_EQ(ReadBytes(Path()), EncodeScoreFile(table));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{kFileName, kFileName + QStringLiteral(".bak")}));
}

// When the damaged file cannot be kept (a folder stands where it would go),
// it is not replaced either: what could not be read is never lost.
TEST_F(ScoreFileTest, NoBakNoSave) {
    const QString bak = Path() + QStringLiteral(".bak");
    const QByteArray damaged = ReadBytes(kFixtures + QStringLiteral("damaged_nul.dat"));
    ASSERT_TRUE(WriteBytes(Path(), damaged));
    // A folder where ".bak" would go means the damaged file cannot be kept.
    ASSERT_TRUE(QDir().mkpath(bak));
    ScoreTable table;
    ASSERT_FALSE(LoadScores(table, Folder(), kFileName));

    QString problem;
    // The optional last argument receives a message; it must name the ".bak" path and say it is a
    // folder.
    EXPECT_FALSE(SaveScores(table, Folder(), kFileName, &problem));
    EXPECT_TRUE(problem.contains(bak) && problem.contains(QStringLiteral("folder")))
        << problem.toStdString();
    // The save gave up before writing, so the damaged file is untouched and no new file appears.
    EXPECT_EQ(ReadBytes(Path()), damaged);
    EXPECT_TRUE(QFileInfo(bak).isDir());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFileName});
}

// Links in the place of the file or its copy are never written through and
// stay as they were; the save fails and says why. A FIFO is neither read
// nor waited on.
TEST_F(ScoreFileTest, LinksAndFifosAreLeftAloneAndFailTheSave) {
    const QString bak = Path() + QStringLiteral(".bak");
    const QString victim = dir_.filePath(QStringLiteral("victim"));
    // Record 1 has "oops" in place of the time, so the file does not load cleanly and a save would
    // want to keep it as ".bak".
    const QByteArray damaged = "1,\"A\",36707,oops,900,\"\"\r\n";
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("A"), 900);

    ASSERT_TRUE(WriteBytes(victim, "the player's own"));
    ASSERT_TRUE(WriteBytes(Path(), damaged));
    // ".bak" is a symbolic link to another file; writing through it would overwrite "victim".
    ASSERT_TRUE(QFile::link(victim, bak));
    QString problem;
    EXPECT_FALSE(SaveScores(table, Folder(), kFileName, &problem));
    EXPECT_TRUE(problem.contains(bak) && problem.contains(QStringLiteral("symbolic link")))
        << problem.toStdString();
    EXPECT_EQ(ReadBytes(victim), QByteArray("the player's own"));
    EXPECT_EQ(ReadBytes(Path()), damaged);
    EXPECT_TRUE(QFileInfo(bak).isSymLink());
    ASSERT_TRUE(QFile::remove(bak));

    ASSERT_TRUE(QFile::remove(Path()));
    ASSERT_TRUE(QFile::link(victim, Path()));
    // read starts as a copy of table, so the load below is judged by its return value alone.
    ScoreTable read = table;
    EXPECT_FALSE(LoadScores(read, Folder(), kFileName)) << "read through a link";
    EXPECT_FALSE(SaveScores(table, Folder(), kFileName, &problem));
    EXPECT_TRUE(problem.contains(Path())) << problem.toStdString();
    EXPECT_EQ(ReadBytes(victim), QByteArray("the player's own"));
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    ASSERT_TRUE(QFile::remove(Path()));

    // Opening a FIFO for reading blocks until a writer appears. The load must refuse it, since
    // otherwise this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    EXPECT_FALSE(LoadScores(read, Folder(), kFileName));
    EXPECT_FALSE(SaveScores(table, Folder(), kFileName, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("FIFO"))) << problem.toStdString();
    // The save failed before making any copy.
    EXPECT_FALSE(QFileInfo(bak).exists());
}

TEST_F(ScoreFileTest, SaveMakesTheMissingFolders) {
    // Two missing levels of folder, one of them with a non-ASCII name, both created by the save.
    const QString folder = dir_.path() + QStringLiteral("/データ/TVK/");
    ScoreTable table;
    table[0] = Row(1, QStringLiteral("A"), 900);
    ASSERT_TRUE(SaveScores(table, folder, kFileName));
    EXPECT_EQ(ReadBytes(folder + kFileName), QByteArray("1,\"A\",36707,0.5,900,\"\"\r\n"));
}

TEST_F(ScoreFileTest, HugeFilesFailCheaplyAndKeepWhatWasRead) {
    // One 20 MB line.
    ASSERT_TRUE(WriteBytes(Path(), QByteArray(20 * 1024 * 1024, 'x')));
    ScoreTable table = SentinelTable();
    EXPECT_FALSE(LoadScores(table, Folder(), kFileName));
    EXPECT_EQ(table[0].Name, QStringLiteral("old0"));

    // 20 MB of good records: the first ten are read.
    const QByteArray line = "1,\"A\",36707,0.5,900,\"\"\r\n";
    // 20 MiB over 24 bytes a line gives 873813 identical records. Only the first ten fit into the
    // rows, and the load reports failure for the rest.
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
    // "plain" is a file, so no folder can be made under it; the save fails and leaves that file's
    // bytes alone.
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
    bool saved = true;
    {
        test::ScopedFileSizeLimit tight(64);
        ASSERT_TRUE(tight.Active());
        saved = SaveScores(table, Folder(), kFileName);
    }

    EXPECT_FALSE(saved);
    // The failed write leaves the old file byte for byte, and no leftover visible file is beside
    // it.
    EXPECT_EQ(ReadBytes(Path()), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{kFileName});
}

TEST_F(ScoreFileTest, UnstorableCharactersNeverBreakTheFile) {
    ScoreTable table;
    table[0] =
        Row(1, QStringLiteral("a\"b\r\nc\td〜e😀f"), 900, 36707, 0.5, QStringLiteral("Per\"fect"));
    ASSERT_TRUE(SaveScores(table, Folder(), kFileName));
    // The quote, the CR and LF, the tab, 〜 and the emoji are all dropped, leaving "abcdef". The
    // quote in the status goes too, so no field can break the quoting or the line structure.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"abcdef\",36707,0.5,900,\"Perfect\"\r\n"));
}

}  // namespace
}  // namespace tessary
