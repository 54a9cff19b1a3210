// Saves of two runs of the game over one score file: each makes its own
// changes to the file as the other left it, under the file's lock, and a
// damaged file of any size is kept whole.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "scores/score_file.h"
#include "storage/file_lock.h"
#include "tests/scores/score_test_util.h"
#include "tests/support/file_size_limit.h"

namespace tessary {
namespace {

using test::ReadBytes;
using test::Row;
using test::WriteBytes;

const QString kFileName = QStringLiteral("TVKSCR.DAT");

// One run of the game: its table and what it changed since its last save,
// saved as the program saves them. The table takes what the file holds
// once the score dialog is closed, not while it works on the rows.
struct GameRun {
    ScoreTable Table;
    ScoreChanges Changes;
    ScoreTable Written;

    // A cleared game of `points` at 16:23:25 on `date`, entered as the
    // dialog enters it. The time of day has more digits than the file keeps.
    int16_t Clear(int32_t points, double date) {
        const int16_t row =
            EnterPendingResult(Table, kPendingCleared, points, date, 59005.0 / 86400.0);
        Changes.Record({ScoreChangeKind::Entered, row, {}}, Table);
        return row;
    }
    void Name(int16_t row, const QString& name) {
        Table[row].Name = name;
        Changes.Record({ScoreChangeKind::Named, row, {}}, Table);
    }
    bool Save(const QString& folder, QString* problem = nullptr) {
        if (!SaveScoreChanges(Table, Changes, folder, kFileName, &Written, problem)) return false;
        Changes.Saved();
        return true;
    }
    void DialogClosed() { Table = Written; }
};

class ScoreMergeTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Folder() const { return dir_.path() + u'/'; }
    QString Path() const { return Folder() + kFileName; }
    QTemporaryDir dir_;
};

// Both runs started before either saved; each enters and names a result,
// and closes (one more save) in either order.
TEST_F(ScoreMergeTest, TwoRunsKeepEachOthersResultsWhicheverClosesLast) {
    for (const bool firstClosesLast : {true, false}) {
        SCOPED_TRACE(firstClosesLast);
        QFile::remove(Path());
        GameRun first;
        GameRun second;
        const int16_t a = first.Clear(900, 46001);
        ASSERT_TRUE(first.Save(Folder()));
        const int16_t b = second.Clear(900, 46002);
        ASSERT_TRUE(second.Save(Folder()));
        first.Name(a, QStringLiteral("ann"));
        ASSERT_TRUE(first.Save(Folder()));
        first.DialogClosed();
        second.Name(b, QStringLiteral("bob"));
        ASSERT_TRUE(second.Save(Folder()));
        second.DialogClosed();
        EXPECT_EQ(second.Table[0].Name, QStringLiteral("ann")) << "the table shows the file";
        GameRun& last = firstClosesLast ? first : second;
        GameRun& other = firstClosesLast ? second : first;
        ASSERT_TRUE(other.Save(Folder()));
        ASSERT_TRUE(last.Save(Folder()));
        // Equal points: the later save's result below the earlier one's.
        EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"ann\",46001,0.682928240740741,900,\"\"\r\n"
                                                "2,\"bob\",46002,0.682928240740741,900,\"\"\r\n"));
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFileName})
            << "the lock file stayed";
    }
}

// The first save of a run where no file is yet writes its whole table (the
// program folder's rows it started from among them); later saves of
// another run add to that file.
TEST_F(ScoreMergeTest, MissingFileGetsTheRunsWholeTable) {
    GameRun first;
    first.Table[0] = Row(1, QStringLiteral("old"), 500, 40000);
    GameRun second = first;
    first.Clear(600, 46001);
    ASSERT_TRUE(first.Save(Folder()));
    second.Clear(550, 46002);
    ASSERT_TRUE(second.Save(Folder()));
    second.DialogClosed();
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"\",46001,0.682928240740741,600,\"\"\r\n"
                                            "2,\"\",46002,0.682928240740741,550,\"\"\r\n"
                                            "3,\"old\",40000,0.5,500,\"\"\r\n"));
    EXPECT_EQ(second.Table[1].Point, 550) << "the run's table is what it saved";
}

// A damaged file of 70 MB, more than the reader ever reads: the save keeps
// it whole as the copy under a file size limit of 1 MiB (so nothing was
// copied) and writes the rows read with the run's new result.
TEST_F(ScoreMergeTest, SeventyMegabyteDamagedFileIsKeptWholeAndTheResultSaved) {
    const QString bak = Path() + QStringLiteral(".bak");
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write("1,\"ann\",46001,0.5,900,\"\"\r\n"), 0);
        const QByteArray noise = QByteArray(1023, '#') + '\n';
        for (int i = 0; i < 70 * 1000; ++i) ASSERT_EQ(file.write(noise), noise.size());
    }
    const qint64 size = QFileInfo(Path()).size();
    ASSERT_GT(size, 70'000'000);
    auto hashOf = [](const QString& path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    };
    const QByteArray damaged = hashOf(Path());

    GameRun run;
    run.Clear(700, 46002);
    bool saved = false;
    {
        test::ScopedFileSizeLimit tight(1024 * 1024);
        ASSERT_TRUE(tight.Active());
        saved = run.Save(Folder());
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(QFileInfo(bak).size(), size);
    EXPECT_EQ(hashOf(bak), damaged) << "the damaged file was not kept whole";
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"ann\",46001,0.5,900,\"\"\r\n"
                                            "2,\"\",46002,0.682928240740741,700,\"\"\r\n"));
    QFile::remove(bak);
}

// Four processes at once, each saving two results one at a time: every
// result is in the file at the end.
TEST_F(ScoreMergeTest, SavesOfManyProcessesAtOnceLoseNothing) {
    constexpr int kProcesses = 4;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameRun run;
            bool ok = true;
            for (int k = 0; k < 2; ++k) {
                run.Clear(1000 - 10 * (2 * p + k), 46000 + 2 * p + k);
                ok = run.Save(Folder()) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ScoreTable table;
    ASSERT_TRUE(LoadScores(table, Folder(), kFileName));
    for (int i = 0; i < 2 * kProcesses; ++i) {
        EXPECT_EQ(table[i].Point, 1000 - 10 * i) << "row " << i;
        EXPECT_EQ(table[i].Date, 46000 + i) << "row " << i;
    }
    EXPECT_EQ(table[2 * kProcesses].No, 0);
}

// A save waits while another copy holds the file's lock, and goes on once
// it lets go.
TEST_F(ScoreMergeTest, ASaveWaitsForTheOtherCopysLock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ExclusiveFileLock lock;
        const bool held = lock.Acquire(Path() + QStringLiteral(".lock"), 1000);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], held ? "y" : "n", 1);
        QThread::msleep(500);
        // Its own save, made while it holds the lock.
        ScoreTable table;
        table[0] = Row(1, QStringLiteral("holder"), 900, 46001);
        WriteBytes(Path(), EncodeScoreFile(table));
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    GameRun run;
    run.Clear(800, 46002);
    QString problem;
    EXPECT_TRUE(run.Save(Folder(), &problem)) << problem.toStdString();
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(ReadBytes(Path()), QByteArray("1,\"holder\",46001,0.5,900,\"\"\r\n"
                                            "2,\"\",46002,0.682928240740741,800,\"\"\r\n"))
        << "the save did not wait for the holder's";
}

}  // namespace
}  // namespace tessary
