#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "storage/atomic_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"

namespace tessary {
namespace {

using test::ScopedFileSizeLimit;

constexpr qint64 kCopyLimit = 1024 * 1024;

using test::ReadBytes;
using test::WriteBytes;

// Every byte value, over more than one piece of a copy.
QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name = QStringLiteral("store.dat")) const {
        return dir_.filePath(name);
    }
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir dir_;
};

TEST_F(AtomicFileTest, WriteReplacesTheWholeFile) {
    ASSERT_TRUE(WriteBytes(Path(), QByteArray(5000, 'o')));
    ASSERT_TRUE(WriteFileAtomically(Path(), "new"));
    EXPECT_EQ(ReadBytes(Path()), QByteArray("new"));
    ASSERT_TRUE(WriteFileAtomically(Path(), QByteArray()));
    EXPECT_TRUE(QFile::exists(Path()));
    EXPECT_EQ(QFile(Path()).size(), 0);
    EXPECT_EQ(Entries(), QStringList{"store.dat"});
}

// Limits that stop the write at its first byte, in the middle and at its
// last byte; the content is larger than any buffer a write might sit in.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldBytesAndLeavesNothingBehind) {
    const QByteArray old = Pattern(3000);
    const QByteArray next = Pattern(70000).toBase64();
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t(next.size() - 1)}) {
        SCOPED_TRACE(limit);
        ASSERT_TRUE(WriteBytes(Path(), old));
        bool written = true;
        {
            ScopedFileSizeLimit tight(limit);
            ASSERT_TRUE(tight.Active());
            written = WriteFileAtomically(Path(), next);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadBytes(Path()), old);
        EXPECT_EQ(Entries(), QStringList{"store.dat"});
    }
}

// Small content stays in a write buffer until the file is closed: the
// failure shows only there, and must still be reported.
TEST_F(AtomicFileTest, FailureOfASmallWriteIsReportedToo) {
    ASSERT_TRUE(WriteBytes(Path(), "old content"));
    bool written = true;
    {
        ScopedFileSizeLimit tight(4);
        ASSERT_TRUE(tight.Active());
        written = WriteFileAtomically(Path(), "twelve bytes");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(Path()), QByteArray("old content"));
    EXPECT_EQ(Entries(), QStringList{"store.dat"});
}

TEST_F(AtomicFileTest, ContentExactlyAtTheLimitIsWritten) {
    const QByteArray next = Pattern(10000);
    bool written = false;
    {
        ScopedFileSizeLimit tight(static_cast<rlim_t>(next.size()));
        ASSERT_TRUE(tight.Active());
        written = WriteFileAtomically(Path(), next);
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(Path()), next);
}

TEST_F(AtomicFileTest, NewFileThatCannotBeWrittenIsNotCreated) {
    bool written = true;
    {
        ScopedFileSizeLimit tight(10);
        ASSERT_TRUE(tight.Active());
        written = WriteFileAtomically(Path(), Pattern(100));
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();

    // A folder that does not exist.
    EXPECT_FALSE(WriteFileAtomically(Path("missing/store.dat"), "x"));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(AtomicFileTest, CopyGivesTheSameBytesAndReplacesAnOlderCopy) {
    const QByteArray original = Pattern(300 * 1000 + 17);
    ASSERT_TRUE(WriteBytes(Path("a"), original));
    ASSERT_TRUE(WriteBytes(Path("b"), "older copy"));
    ASSERT_TRUE(CopyFileAtomically(Path("a"), Path("b"), kCopyLimit));
    EXPECT_EQ(ReadBytes(Path("b")), original);
    EXPECT_EQ(ReadBytes(Path("a")), original);

    ASSERT_TRUE(WriteBytes(Path("empty"), QByteArray()));
    ASSERT_TRUE(CopyFileAtomically(Path("empty"), Path("b"), kCopyLimit));
    EXPECT_EQ(QFile(Path("b")).size(), 0);
    EXPECT_EQ(Entries(), (QStringList{"a", "b", "empty"}));
}

TEST_F(AtomicFileTest, FailedCopyKeepsTheOlderCopy) {
    ASSERT_TRUE(WriteBytes(Path("a"), Pattern(200000)));
    ASSERT_TRUE(WriteBytes(Path("b"), "older copy"));
    bool copied = true;
    {
        ScopedFileSizeLimit tight(100000);
        ASSERT_TRUE(tight.Active());
        copied = CopyFileAtomically(Path("a"), Path("b"), kCopyLimit);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(ReadBytes(Path("b")), QByteArray("older copy"));

    // Nothing to copy from, or a folder in its place.
    EXPECT_FALSE(CopyFileAtomically(Path("missing"), Path("b"), kCopyLimit));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    EXPECT_FALSE(CopyFileAtomically(Path("folder"), Path("b"), kCopyLimit));
    EXPECT_EQ(ReadBytes(Path("b")), QByteArray("older copy"));
    EXPECT_EQ(Entries(), (QStringList{"a", "b", "folder"}));
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// A copy never holds more than the reader would ever look at.
TEST_F(AtomicFileTest, CopyOfAFileOverTheLimitIsRefused) {
    ASSERT_TRUE(WriteBytes(Path("a"), Pattern(5000)));
    ASSERT_TRUE(WriteBytes(Path("b"), "older copy"));
    QString problem;
    EXPECT_FALSE(CopyFileAtomically(Path("a"), Path("b"), 4999, &problem));
    EXPECT_TRUE(problem.contains(Path("a"))) << problem.toStdString();
    EXPECT_EQ(ReadBytes(Path("b")), QByteArray("older copy"));
    EXPECT_TRUE(CopyFileAtomically(Path("a"), Path("b"), 5000));
}

// The old file is kept under its second name without a byte copied: a
// file size limit below its size stops neither.
TEST_F(AtomicFileTest, ReplaceKeepsTheOldFileWholeUnderItsSecondName) {
    const QByteArray old = Pattern(200000);
    ASSERT_TRUE(WriteBytes(Path(), old));
    ASSERT_TRUE(WriteBytes(Path("store.old"), "an older one"));
    bool replaced = false;
    {
        ScopedFileSizeLimit tight(4096);
        ASSERT_TRUE(tight.Active());
        replaced = ReplaceFileKeepingOld(Path(), "new", Path("store.old"));
    }
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadBytes(Path()), QByteArray("new"));
    EXPECT_EQ(ReadBytes(Path("store.old")), old);
    EXPECT_EQ(Entries(), (QStringList{"store.dat", "store.old"}));

    // With no file to keep, nothing is made under the second name.
    ASSERT_TRUE(QFile::remove(Path()));
    ASSERT_TRUE(QFile::remove(Path("store.old")));
    ASSERT_TRUE(ReplaceFileKeepingOld(Path(), "first", Path("store.old")));
    EXPECT_EQ(Entries(), QStringList{"store.dat"});
}

// A failed write keeps both files as they were; anything but a regular file
// under the second name is refused, left as it is and never written through.
TEST_F(AtomicFileTest, FailedReplaceKeepsBothFiles) {
    const QByteArray old = Pattern(3000);
    ASSERT_TRUE(WriteBytes(Path(), old));
    ASSERT_TRUE(WriteBytes(Path("store.old"), "an older one"));
    {
        ScopedFileSizeLimit tight(10);
        ASSERT_TRUE(tight.Active());
        EXPECT_FALSE(ReplaceFileKeepingOld(Path(), Pattern(5000), Path("store.old")));
    }
    EXPECT_EQ(ReadBytes(Path()), old);
    EXPECT_EQ(ReadBytes(Path("store.old")), QByteArray("an older one"));
    EXPECT_EQ(Entries(), (QStringList{"store.dat", "store.old"}));

    ASSERT_TRUE(QFile::remove(Path("store.old")));
    ASSERT_TRUE(WriteBytes(Path("victim"), "the player's own"));
    ASSERT_TRUE(QFile::link(Path("victim"), Path("store.old")));
    QString problem;
    EXPECT_FALSE(ReplaceFileKeepingOld(Path(), "new", Path("store.old"), &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("symbolic link"))) << problem.toStdString();
    EXPECT_EQ(ReadBytes(Path()), old);
    EXPECT_EQ(ReadBytes(Path("victim")), QByteArray("the player's own"));
    EXPECT_TRUE(QFileInfo(Path("store.old")).isSymLink());
}

TEST_F(AtomicFileTest, NewFilesAreThePlayersAlone) {
    ASSERT_TRUE(WriteFileAtomically(Path(), "x"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace tessary
