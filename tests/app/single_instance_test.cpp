#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include <unistd.h>

#include "app/single_instance.h"

namespace tessary {
namespace {

// Copies of the lock helper in a runtime folder of their own, so that a
// game running on this machine is neither disturbed nor in the way.
class SingleCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(temp_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        // The temporary folder the lock falls back on, of this test's own.
        environment_.insert(QStringLiteral("TMPDIR"), temp_.path());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override {
        for (auto& copy : copies_) {
            if (copy->state() != QProcess::NotRunning) {
                copy->closeWriteChannel();
                if (!copy->waitForFinished(5000)) copy->kill();
                copy->waitForFinished(5000);
            }
        }
    }

    QProcess& Start(const QStringList& arguments = {}) {
        copies_.push_back(std::make_unique<QProcess>());
        QProcess& copy = *copies_.back();
        copy.setProcessEnvironment(environment_);
        copy.start(QStringLiteral(LOCK_HELPER), arguments);
        EXPECT_TRUE(copy.waitForStarted(5000));
        return copy;
    }

    // Waits for the copy to report that it holds the lock.
    static bool IsRunning(QProcess& copy) {
        while (!copy.canReadLine()) {
            if (!copy.waitForReadyRead(5000)) return false;
        }
        return copy.readLine().trimmed() == "running";
    }

    QString RuntimeLock() const { return QDir(runtime_.path()).filePath("tessary.lock"); }
    QString FallbackLock() const {
        return QDir(temp_.path()).filePath(QStringLiteral("tessary-%1.lock").arg(::getuid()));
    }

    // The first copy runs and holds a lock; a second one ends silently.
    void ExpectOneCopyRuns() {
        QProcess& first = Start();
        ASSERT_TRUE(IsRunning(first))
            << "the first copy did not run: " << first.readAllStandardError().toStdString();
        QProcess& second = Start();
        ASSERT_TRUE(second.waitForFinished(5000)) << "the second copy kept running";
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
        EXPECT_EQ(second.readAllStandardError(), QByteArray());
        EXPECT_EQ(first.state(), QProcess::Running);
    }

    QTemporaryDir runtime_;
    QTemporaryDir temp_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> copies_;
};

TEST_F(SingleCopyTest, SecondCopyEndsAtOnceWithoutOutputAndFirstGoesOn) {
    QProcess& first = Start();
    ASSERT_TRUE(IsRunning(first));

    QProcess& second = Start();
    ASSERT_TRUE(second.waitForFinished(5000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(second.readAllStandardError().isEmpty());

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo::exists(QDir(runtime_.path()).filePath(QStringLiteral("tessary.lock"))));

    // The first copy still owns the lock: a third copy is refused too.
    QProcess& third = Start();
    ASSERT_TRUE(third.waitForFinished(5000));
    EXPECT_TRUE(third.readAllStandardOutput().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SingleCopyTest, NextCopyRunsAfterTheFirstEnded) {
    QProcess& first = Start();
    ASSERT_TRUE(IsRunning(first));
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(5000));

    QProcess& next = Start();
    EXPECT_TRUE(IsRunning(next));
}

TEST_F(SingleCopyTest, LockOfACrashedCopyDoesNotBlock) {
    QProcess& crashed = Start();
    ASSERT_TRUE(IsRunning(crashed));
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished(5000));
    // The lock file stays behind, naming a process that is gone.
    ASSERT_TRUE(QFileInfo::exists(QDir(runtime_.path()).filePath(QStringLiteral("tessary.lock"))));

    QProcess& next = Start();
    EXPECT_TRUE(IsRunning(next));
}

// Without a runtime folder Qt warns as the application starts; the second
// copy must stay silent all the same, while the first one may still speak.
TEST_F(SingleCopyTest, SecondCopyStaysSilentWithoutARuntimeFolder) {
    environment_.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QStringList name = {
        QStringLiteral("tessary-test-%1").arg(QCoreApplication::applicationPid())};
    QProcess& first = Start(name);
    ASSERT_TRUE(IsRunning(first));

    QProcess& second = Start(name);
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(second.readAllStandardError(), QByteArray());
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Something in the way of the lock file that no running copy holds: the
// copy runs with its lock in the temporary folder, where a second copy
// finds it.
TEST_F(SingleCopyTest, FolderInPlaceOfTheLockFallsBackToTheTemporaryFolder) {
    ASSERT_TRUE(QDir().mkpath(RuntimeLock()));
    ExpectOneCopyRuns();
    EXPECT_TRUE(QFileInfo::exists(FallbackLock()));
}

TEST_F(SingleCopyTest, LockFileOfJunkFallsBackToTheTemporaryFolder) {
    QFile junk(RuntimeLock());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    ASSERT_EQ(junk.write("not a lock\n\x01"), 12);
    junk.close();
    ExpectOneCopyRuns();
    EXPECT_TRUE(QFileInfo::exists(FallbackLock()));
}

// The lock of a copy that is gone, in a place where it cannot be removed:
// it names no running copy, so it does not keep the program from running.
TEST_F(SingleCopyTest, StaleLockThatCannotBeRemovedDoesNotBlock) {
    QProcess& crashed = Start();
    ASSERT_TRUE(IsRunning(crashed));
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(RuntimeLock()));
    // A folder named as the lock's removal guard keeps Qt from removing it.
    ASSERT_TRUE(QDir().mkpath(RuntimeLock() + ".rmlock"));

    ExpectOneCopyRuns();
    EXPECT_TRUE(QFileInfo::exists(FallbackLock()));
}

TEST_F(SingleCopyTest, NoLockAnywhereStillRuns) {
    ASSERT_TRUE(QDir().mkpath(RuntimeLock()));
    ASSERT_TRUE(QDir().mkpath(FallbackLock()));
    QProcess& first = Start();
    EXPECT_TRUE(IsRunning(first));
    EXPECT_TRUE(first.readAllStandardError().isEmpty());
}

// Without a display Qt ends the program; the reason it gave while the
// messages were held back comes out before its last word.
TEST_F(SingleCopyTest, NoDisplayPrintsWhatWasHeldBack) {
    environment_.remove(QStringLiteral("DISPLAY"));
    environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess& copy = Start();
    ASSERT_TRUE(copy.waitForFinished(10000));
    EXPECT_FALSE(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0);
    const QString output = QString::fromLocal8Bit(copy.readAllStandardError());
    const qsizetype reason = output.indexOf(QStringLiteral("could not connect to display"));
    const qsizetype end =
        output.indexOf(QStringLiteral("no Qt platform plugin could be initialized"));
    EXPECT_GE(reason, 0) << output.toStdString();
    EXPECT_GT(end, reason) << output.toStdString();
}

TEST(SingleInstanceLockPath, LiesInTheRuntimeFolderNamedAfterTheProgram) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString path = SingleInstanceLockPath(QStringLiteral("tessary"));
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_EQ(path, QDir(runtime.path()).filePath(QStringLiteral("tessary.lock")));
}

TEST(LockFileSingleInstance, OneHolderAtATimeWithinAProcess) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("game.lock"));
    auto first = std::make_unique<LockFileSingleInstance>(path);
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire()) << "asking again keeps the claim";

    LockFileSingleInstance second(path);
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

}  // namespace
}  // namespace tessary
