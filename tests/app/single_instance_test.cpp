#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include "app/single_instance.h"
#include "tests/support/other_user.h"

namespace tessary {
namespace {

// Copies of the lock helper with a data folder and a runtime folder of
// their own, so that a game running on this machine is neither disturbed
// nor in the way.
class SingleCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(temp_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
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

    // The lock's places, in the order they are tried.
    QString DataLock() const {
        return QDir(data_.path())
            .filePath(
                QStringLiteral("Quorvane Software/TVK/") +
                SingleInstanceLockName(QStringLiteral("tessary"), QSysInfo::machineHostName()));
    }
    QString RuntimeLock() const { return QDir(runtime_.path()).filePath("tessary.lock"); }
    QString FallbackFolder() const {
        return QDir(temp_.path()).filePath(QStringLiteral("tessary-%1").arg(::geteuid()));
    }
    QString FallbackLock() const { return QDir(FallbackFolder()).filePath("tessary.lock"); }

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

    QTemporaryDir data_;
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
    EXPECT_TRUE(QFileInfo::exists(DataLock()));
    EXPECT_FALSE(QFileInfo::exists(RuntimeLock()));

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
    ASSERT_TRUE(QFileInfo::exists(DataLock()));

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

// Whether the environment names a runtime folder or not, every start
// finds the lock in the data folder: the second copy ends.
TEST_F(SingleCopyTest, OneCopyWithAndWithoutARuntimeFolder) {
    for (const bool firstHasOne : {true, false}) {
        SCOPED_TRACE(firstHasOne);
        const QProcessEnvironment with = environment_;
        QProcessEnvironment without = environment_;
        without.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment_ = firstHasOne ? with : without;
        QProcess& first = Start();
        ASSERT_TRUE(IsRunning(first));
        environment_ = firstHasOne ? without : with;
        QProcess& second = Start();
        ASSERT_TRUE(second.waitForFinished(5000)) << "the second copy kept running";
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(first.state(), QProcess::Running);
        first.closeWriteChannel();
        ASSERT_TRUE(first.waitForFinished(5000));
        environment_ = with;
    }
}

// Something in the way of a lock file that no running copy holds: the copy
// runs with its lock in the next place, where a second copy finds it.
TEST_F(SingleCopyTest, FolderInPlaceOfTheLockFallsBackToTheNextPlace) {
    ASSERT_TRUE(QDir().mkpath(DataLock()));
    ExpectOneCopyRuns();
    EXPECT_TRUE(QFileInfo::exists(RuntimeLock()));
}

// What a lock file holds does not matter: only a running copy's lock on
// it does.
TEST_F(SingleCopyTest, LockFileOfJunkIsTakenInPlace) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DataLock()).path()));
    QFile junk(DataLock());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    ASSERT_EQ(junk.write("not a lock\n\x01"), 12);
    junk.close();
    ExpectOneCopyRuns();
    EXPECT_FALSE(QFileInfo::exists(RuntimeLock()));
    EXPECT_FALSE(QFileInfo::exists(FallbackLock()));
}

// A symbolic link or a FIFO in the lock's place is neither followed nor
// opened: the copy goes on to the next place, where a second copy finds it.
TEST_F(SingleCopyTest, LinkOrFifoInPlaceOfTheLockIsNotUsed) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DataLock()).path()));
    const QString target = QDir(temp_.path()).filePath(QStringLiteral("target"));
    ASSERT_TRUE(QFile::link(target, DataLock()));
    ExpectOneCopyRuns();
    EXPECT_FALSE(QFileInfo::exists(target)) << "the lock was made through the link";
    EXPECT_TRUE(QFileInfo::exists(RuntimeLock()));
}

TEST_F(SingleCopyTest, FifoInPlaceOfTheLockIsNotUsed) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DataLock()).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(DataLock()).constData(), 0600), 0);
    ExpectOneCopyRuns();
    EXPECT_TRUE(QFileInfo::exists(RuntimeLock()));
}

// A runtime folder others may enter is no place for the lock.
TEST_F(SingleCopyTest, RuntimeFolderOpenToOthersIsNotUsed) {
    ASSERT_TRUE(QDir().mkpath(DataLock()));
    ASSERT_TRUE(test::OpenToEveryone(runtime_.path(), true));
    ExpectOneCopyRuns();
    EXPECT_FALSE(QFileInfo::exists(RuntimeLock()));
    EXPECT_TRUE(QFileInfo::exists(FallbackLock()));
}

TEST_F(SingleCopyTest, NoLockAnywhereStillRuns) {
    ASSERT_TRUE(QDir().mkpath(DataLock()));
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

TEST(SingleInstanceLockPaths, LieInTheDataFolderThenTheRuntimeFolderThenATemporaryOne) {
    QTemporaryDir data;
    QTemporaryDir runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(data.isValid() && runtime.isValid() && temp.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString dataFolder = data.filePath(QStringLiteral("made/here"));
    const QStringList paths = SingleInstanceLockPaths(QStringLiteral("tessary"), dataFolder);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);
    const QString own = QDir(temp.path()).filePath(QStringLiteral("tessary-%1").arg(::geteuid()));
    EXPECT_EQ(paths, (QStringList{QDir(dataFolder)
                                      .filePath(SingleInstanceLockName(
                                          QStringLiteral("tessary"), QSysInfo::machineHostName())),
                                  QDir(runtime.path()).filePath(QStringLiteral("tessary.lock")),
                                  QDir(own).filePath(QStringLiteral("tessary.lock"))}));
    EXPECT_TRUE(QFileInfo(dataFolder).isDir()) << "the data folder was not made";
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    // Without a data folder, or one that cannot be made, the others.
    EXPECT_EQ(SingleInstanceLockPaths(QStringLiteral("tessary"), QString()).size(), 1);
}

// Named after the machine, so that machines sharing a home folder each
// have a lock of their own; whatever the host is called, the name is one
// plain file name.
TEST(SingleInstanceLockName, IsThePlainHostName) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("vm"), QStringLiteral("tessary-vm.lock")},
        {QStringLiteral("box-2.example.org"), QStringLiteral("tessary-box-2.example.org.lock")},
        {QString(), QStringLiteral("tessary-_.lock")},
        {QStringLiteral("../../etc/x"), QStringLiteral("tessary-.._.._etc_x.lock")},
        {QStringLiteral("ホスト 1"), QStringLiteral("tessary-____1.lock")},
        {QString(40, u'a'),
         QStringLiteral("tessary-") + QString(32, u'a') + QStringLiteral(".lock")},
    };
    for (const auto& [host, name] : cases) {
        EXPECT_EQ(SingleInstanceLockName(QStringLiteral("tessary"), host), name)
            << host.toStdString();
    }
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

namespace tessary {
namespace {

// Another user of the machine, where the game falls back on the shared
// temporary folder: they make the player's folder there before the player
// does and hold a lock in it, and leave a lock file under the player's name
// that names a running process of theirs. The player's game starts all the same, and
// the stranger's folder is left as it was.
TEST(SingleCopyAmongUsers, AStrangersLockInTheTemporaryFolderDoesNotStopTheGame) {
    if (!test::CanActAsOtherUsers()) GTEST_SKIP() << "needs root and setpriv";
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty()) {
        GTEST_SKIP() << "flock is not installed";
    }
    QTemporaryDir programs;
    QTemporaryDir shared;
    ASSERT_TRUE(programs.isValid() && shared.isValid());
    ASSERT_TRUE(test::OpenToEveryone(shared.path(), true));
    const QString helper = test::ReachableCopy(QStringLiteral(LOCK_HELPER), programs);
    ASSERT_FALSE(helper.isEmpty());

    const QString planted =
        QDir(shared.path()).filePath(QStringLiteral("tessary-%1").arg(test::kPlayerUid));
    QProcess stranger;
    stranger.start(
        QStringLiteral("setpriv"),
        test::AsUser(test::kStrangerUid, QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("mkdir -m 777 '%1' && echo 1 > '%1/tessary.lock' && "
                                     "printf '%s\\ntessary\\n%s\\n' $$ \"$(hostname)\" "
                                     "> '%1.lock' && "
                                     "exec flock '%1/tessary.lock' sleep 60")
                          .arg(planted)}));
    ASSERT_TRUE(stranger.waitForStarted(5000));
    ASSERT_TRUE(test::WaitUntil([&] { return QFileInfo::exists(planted + "/tessary.lock"); }));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), shared.path());
    environment.insert(QStringLiteral("HOME"), shared.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess player;
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral("setpriv"), test::AsUser(test::kPlayerUid, helper));
    ASSERT_TRUE(player.waitForStarted(5000));
    bool running = false;
    while (!running && player.waitForReadyRead(10000)) {
        running = player.readAllStandardOutput().contains("running");
    }
    EXPECT_TRUE(running) << "the player's game did not start: "
                         << player.readAllStandardError().toStdString();
    player.closeWriteChannel();
    if (!player.waitForFinished(5000)) player.kill();
    player.waitForFinished(5000);
    stranger.kill();
    stranger.waitForFinished(5000);

    QFileInfo folder(planted);
    folder.refresh();
    EXPECT_EQ(folder.ownerId(), test::kStrangerUid) << "the stranger's folder was changed";
    EXPECT_EQ(QDir(planted).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
              QStringList{QStringLiteral("tessary.lock")});
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// Another user makes the player's folder in the shared temporary folder
// before the player's first start, with no access for the player, and no
// runtime folder is named: the lock in the player's own data folder still
// keeps a second start from running beside the first.
TEST(SingleCopyAmongUsers, AStrangersTemporaryFolderDoesNotTurnTheGuardOff) {
    if (!test::CanActAsOtherUsers()) GTEST_SKIP() << "needs root and setpriv";
    QTemporaryDir programs;
    QTemporaryDir shared;
    QTemporaryDir home;
    ASSERT_TRUE(programs.isValid() && shared.isValid() && home.isValid());
    ASSERT_TRUE(test::OpenToEveryone(shared.path(), true));
    ASSERT_EQ(
        ::chown(QFile::encodeName(home.path()).constData(), test::kPlayerUid, test::kPlayerUid), 0);
    const QString helper = test::ReachableCopy(QStringLiteral(LOCK_HELPER), programs);
    ASSERT_FALSE(helper.isEmpty());

    const QString squatted =
        QDir(shared.path()).filePath(QStringLiteral("tessary-%1").arg(test::kPlayerUid));
    QProcess stranger;
    stranger.start(QStringLiteral("setpriv"),
                   test::AsUser(test::kStrangerUid, QStringLiteral("/bin/mkdir"),
                                {QStringLiteral("-m"), QStringLiteral("700"), squatted}));
    ASSERT_TRUE(stranger.waitForFinished(5000));
    ASSERT_EQ(stranger.exitCode(), 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("TMPDIR"), shared.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    auto start = [&](QProcess& copy) {
        copy.setProcessEnvironment(environment);
        copy.start(QStringLiteral("setpriv"), test::AsUser(test::kPlayerUid, helper));
        return copy.waitForStarted(5000);
    };
    QProcess first;
    ASSERT_TRUE(start(first));
    bool running = false;
    while (!running && first.waitForReadyRead(10000)) {
        running = first.readAllStandardOutput().contains("running");
    }
    ASSERT_TRUE(running) << "the player's game did not start: "
                         << first.readAllStandardError().toStdString();

    QProcess second;
    ASSERT_TRUE(start(second));
    EXPECT_TRUE(second.waitForFinished(5000)) << "a second copy runs beside the first";
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
    if (second.state() != QProcess::NotRunning) second.kill();
    second.waitForFinished(5000);
    first.closeWriteChannel();
    if (!first.waitForFinished(5000)) first.kill();
    first.waitForFinished(5000);

    EXPECT_EQ(QFileInfo(squatted).ownerId(), test::kStrangerUid);
    const QString lock = home.filePath(
        QStringLiteral(".local/share/Quorvane Software/TVK/") +
        SingleInstanceLockName(QStringLiteral("tessary"), QSysInfo::machineHostName()));
    EXPECT_EQ(QFileInfo(lock).ownerId(), test::kPlayerUid) << "no lock in the data folder";
}

}  // namespace
}  // namespace tessary
