// The lock around one read and write of a stored file, between processes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/file_lock.h"
#include "tests/support/file_bytes.h"

namespace tessary {
namespace {

class FileLockTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path() const { return dir_.filePath(QStringLiteral("store.lock")); }

    // A process that takes the lock, says so, and holds it for holdMs.
    pid_t HoldElsewhere(int holdMs) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ExclusiveFileLock lock;
            const bool held = lock.Acquire(Path(), 1000);
            [[maybe_unused]] const ssize_t n = ::write(ready[1], held ? "y" : "n", 1);
            QThread::msleep(static_cast<unsigned long>(holdMs));
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 0;
        const bool told = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
        return told ? child : -1;
    }
    static void Reap(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    QTemporaryDir dir_;
};

TEST_F(FileLockTest, HeldElsewhereItIsRefusedAfterTheWaitThenTaken) {
    const pid_t holder = HoldElsewhere(1500);
    ASSERT_GT(holder, 0);
    ExclusiveFileLock lock;
    QString problem;
    EXPECT_FALSE(lock.Acquire(Path(), 100, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("another copy"))) << problem.toStdString();
    // Long enough for the holder to let go.
    EXPECT_TRUE(lock.Acquire(Path(), 10000, &problem)) << problem.toStdString();
    Reap(holder);
}

// The lock file is there only while held, and a new holder never takes
// the file an earlier holder removed.
TEST_F(FileLockTest, TheFileLastsOnlyWhileHeld) {
    {
        ExclusiveFileLock lock;
        ASSERT_TRUE(lock.Acquire(Path(), 1000));
        EXPECT_TRUE(QFileInfo(Path()).isFile());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u) << "others may open the lock file";
    }
    EXPECT_FALSE(QFileInfo::exists(Path()));

    // One held elsewhere: taken once let go, and gone again after.
    const pid_t holder = HoldElsewhere(300);
    ASSERT_GT(holder, 0);
    ExclusiveFileLock lock;
    ASSERT_TRUE(lock.Acquire(Path(), 10000));
    Reap(holder);
    EXPECT_TRUE(QFileInfo(Path()).isFile()) << "held on a file no longer at its place";
    lock.Release();
    EXPECT_FALSE(QFileInfo::exists(Path()));
}

// A file left by a holder that died is taken as it is; a link, a folder or
// a FIFO in its place is refused and left alone.
TEST_F(FileLockTest, LeftoversAreTakenAndIntrudersRefused) {
    ASSERT_TRUE(test::WriteBytes(Path(), "left behind"));
    {
        ExclusiveFileLock lock;
        EXPECT_TRUE(lock.Acquire(Path(), 1000));
    }
    EXPECT_FALSE(QFileInfo::exists(Path()));

    const QString victim = dir_.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(QFile::link(victim, Path()));
    ExclusiveFileLock lock;
    QString problem;
    EXPECT_FALSE(lock.Acquire(Path(), 100, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("symbolic link"))) << problem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    ASSERT_TRUE(QFile::remove(Path()));

    ASSERT_TRUE(QDir().mkpath(Path()));
    EXPECT_FALSE(lock.Acquire(Path(), 100));
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    ASSERT_TRUE(QDir().rmdir(Path()));

    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    EXPECT_FALSE(lock.Acquire(Path(), 100));
}

}  // namespace
}  // namespace tessary
