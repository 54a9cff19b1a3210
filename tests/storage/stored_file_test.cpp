/*
 * Checks the stored-file helpers against whatever may stand where a stored file should be. A table
 * of intruders, each built by its own lambda, feeds two parameterized tests. They expect every
 * check, open, read, atomic write and copy to refuse the intruder and leave it untouched. Two
 * plain tests cover a missing file, a regular file and a lock file that another user owns. Each
 * parameterized case gets its own temporary folder, and SetUp builds the intruder before the test
 * body runs, so a case whose intruder cannot be made fails instead of passing with nothing in
 * place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "storage/atomic_file.h"
#include "storage/stored_file.h"
#include "tests/support/file_bytes.h"

namespace tessary {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// What another user, or an accident, can leave in the place of a stored
// file. Each must be refused at once, without blocking, and left as it is.
struct Intruder {
    // Used as the test's suffix by the instantiation below and by PrintTo, so it must stay a valid
    // gtest name: letters, digits and underscores only.
    const char* Name;
    const char* Kind;  // what the problem calls it
    // Builds the intruder at place; elsewhere is a second path in the same folder that a link may
    // point to. Returning false fails SetUp.
    std::function<bool(const QString& place, const QString& elsewhere)> Make;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Intruder& c, std::ostream* out) {
    *out << c.Name;
}

const Intruder kIntruders[] = {
    {"LinkToAFileOfThePlayers", "symbolic link",
     [](const QString& place, const QString& elsewhere) {
         // The target holds known bytes, so the write test can tell whether anything went through
         // the link.
         return WriteBytes(elsewhere, "the player's own\n") && QFile::link(elsewhere, place);
     }},
    {"LinkToAFileThatDoesNotExistYet", "symbolic link",
     [](const QString& place, const QString& elsewhere) { return QFile::link(elsewhere, place); }},
    {"LinkToDevZero", "symbolic link",
     [](const QString& place, const QString&) {
         // Reading through this link never reaches an end of file, so only a refusal or the read
         // limit can stop a reader.
         return QFile::link(QStringLiteral("/dev/zero"), place);
     }},
    {"Fifo", "FIFO",
     [](const QString& place, const QString&) {
         // Opening a FIFO for reading blocks until a writer appears, so a helper that opened it
         // instead of refusing it would hang the test.
         return ::mkfifo(QFile::encodeName(place).constData(), 0666) == 0;
     }},
    {"Folder", "folder", [](const QString& place, const QString&) { return QDir().mkdir(place); }},
    {"Socket", "socket",
     [](const QString& place, const QString&) {
         // Binding a Unix-domain socket leaves a socket file at place; the descriptor is needed
         // only to create it and is closed right after.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const QByteArray name = QFile::encodeName(place);
         // The zero-filled sun_path must also hold the name's terminating zero, so a name of its
         // size or longer cannot be bound and the case fails in SetUp.
         if (fd < 0 || name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
             return false;
         }
         std::copy(name.begin(), name.end(), address.sun_path);
         const bool bound =
             ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
         ::close(fd);
         return bound;
     }},
};

class StoredFileIntruders : public ::testing::TestWithParam<Intruder> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(GetParam().Make(Place(), Elsewhere()));
    }
    QString Place() const { return dir_.filePath(QStringLiteral("TVKSCR.DAT")); }
    QString Elsewhere() const { return dir_.filePath(QStringLiteral("elsewhere")); }
    // What stands elsewhere, to prove nothing was written through.
    QByteArray ElsewhereNow() const {
        // "(none)" stands for no regular file at elsewhere, so a file created through the dangling
        // link also shows up as a change.
        return QFileInfo(Elsewhere()).isFile() ? ReadBytes(Elsewhere()) : QByteArray("(none)");
    }
    QTemporaryDir dir_;
};

TEST_P(StoredFileIntruders, AreNeitherReadNorOpened) {
    QString problem;
    EXPECT_EQ(CheckStoredFile(Place(), &problem), StoredFileState::Refused);
    EXPECT_TRUE(problem.contains(QString::fromLatin1(GetParam().Kind))) << problem.toStdString();
    QFile file;
    EXPECT_FALSE(OpenStoredFile(file, Place(), QIODevice::ReadOnly, &problem));
    EXPECT_FALSE(OpenStoredFile(file, Place(), QIODevice::ReadWrite, &problem));
    // problem is reused, so this checks the message left by the ReadWrite open: it must start with
    // the path.
    EXPECT_TRUE(problem.startsWith(Place())) << problem.toStdString();
    EXPECT_FALSE(ReadStoredFile(Place(), 1024));
    EXPECT_EQ(OpenOwnFileDescriptor(Place()), -1);
}

TEST_P(StoredFileIntruders, AreNeverWrittenThroughNorReplaced) {
    // Taken before any write or copy, so a change made through a link is caught below.
    const QByteArray before = ElsewhereNow();
    QString problem;
    EXPECT_FALSE(WriteFileAtomically(Place(), "attacker's bytes", &problem));
    EXPECT_TRUE(problem.contains(QString::fromLatin1(GetParam().Kind))) << problem.toStdString();
    ASSERT_TRUE(WriteBytes(dir_.filePath(QStringLiteral("source")), "damaged"));
    // Copies in both directions, into the intruder's place and out of it; neither may succeed, and
    // the second must not create copy.
    EXPECT_FALSE(CopyFileAtomically(dir_.filePath(QStringLiteral("source")), Place(), 1024));
    EXPECT_FALSE(CopyFileAtomically(Place(), dir_.filePath(QStringLiteral("copy")), 1024));

    EXPECT_EQ(ElsewhereNow(), before) << "written through the link";
    // Still Refused means the intruder was not swapped for a regular file.
    EXPECT_EQ(CheckStoredFile(Place()), StoredFileState::Refused) << "not left as it was";
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("copy"))));
}

INSTANTIATE_TEST_SUITE_P(Places, StoredFileIntruders, ::testing::ValuesIn(kIntruders),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StoredFile, RegularFilesAreReadWithinTheirLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Settings.reg"));
    // A missing file is its own state, distinct from Refused.
    EXPECT_EQ(CheckStoredFile(path), StoredFileState::Missing);
    QFile file;
    // A plain QFile opened ReadWrite would create the file; this helper must not.
    EXPECT_FALSE(OpenStoredFile(file, path, QIODevice::ReadWrite)) << "it must not create";
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(WriteBytes(path, "12345"));
    EXPECT_EQ(CheckStoredFile(path), StoredFileState::Regular);
    EXPECT_EQ(ReadStoredFile(path, 5), QByteArray("12345"));
    QString problem;
    // A limit of 4 against 5 bytes: one byte over is enough to refuse.
    EXPECT_FALSE(ReadStoredFile(path, 4, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("larger"))) << problem.toStdString();
    ASSERT_TRUE(OpenStoredFile(file, path, QIODevice::ReadWrite));
    EXPECT_EQ(file.readAll(), QByteArray("12345")) << "opening must not truncate";
}

// Locks are opened as files of the player's own: one another user made is
// not honoured.
TEST(StoredFile, OwnFileIsMadePrivateAndAnotherUsersIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mine = dir.filePath(QStringLiteral("tessary.lock"));
    // The file does not exist yet, so this call creates it, and its mode is then expected to be
    // 0600.
    const int fd = OpenOwnFileDescriptor(mine);
    ASSERT_GE(fd, 0);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    ::close(fd);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const QString theirs = dir.filePath(QStringLiteral("theirs.lock"));
    ASSERT_TRUE(WriteBytes(theirs, "4242\n"));
    // Picks a uid that differs from the effective one, so chown gives the file away whichever user
    // runs the test.
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    // Giving a file to another user needs privilege; without it the test skips rather than fails.
    if (::chown(QFile::encodeName(theirs).constData(), other, other) != 0) {
        GTEST_SKIP() << "only root can give a file to another user here";
    }
    QString problem;
    EXPECT_EQ(OpenOwnFileDescriptor(theirs, &problem), -1);
    EXPECT_TRUE(problem.contains(QStringLiteral("another user"))) << problem.toStdString();
}

}  // namespace
}  // namespace tessary
