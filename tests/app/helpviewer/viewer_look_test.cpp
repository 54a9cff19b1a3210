/*
 * Tests for how the help viewer's look (window geometry, text size, screen and scale) is saved to
 * its settings file and read back. Each test gets a fresh temporary folder from the fixture, and
 * Path() derives the settings file's place inside it with ViewerLookPath. The tests check that
 * values survive a save and load, that missing or damaged entries fall back to their defaults,
 * that a failed save leaves the old file and no stray files, and that a FIFO, link or device in
 * the file's place is neither read nor written through.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "app/helpviewer/viewer_look.h"

namespace tessary {
namespace {

// Gives empty bytes when the file cannot be opened, so a missing file reads like an empty one.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was written; a short write counts as a failure.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ViewerLookTest : public ::testing::Test {
  protected:
    // QTemporaryDir can fail to make its folder; stopping here keeps a test from writing anywhere
    // else.
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }
    QString Path() const { return ViewerLookPath(root_.path()); }
    QTemporaryDir root_;
};

TEST_F(ViewerLookTest, LivesBesideTheGamesSettingsInAFileOfItsOwn) {
    EXPECT_EQ(Path(), root_.path() + QStringLiteral("/Quorvane Software/TVK/tvkhelp.ini"));
    // Without a folder for the settings there is no file, never one below
    // the root folder.
    EXPECT_EQ(ViewerLookPath(QString()), QString());
}

TEST_F(ViewerLookTest, WhatWasSavedIsReadBack) {
    ViewerLook look;
    // The length is passed so the embedded zero byte and the bytes after it are kept, along with a
    // newline and '=' that the file format must not take as its own.
    look.Geometry = QByteArray("\x01\xd0\x00\xff geometry\n=bytes", 20);
    look.TextSize = -2;
    ASSERT_TRUE(SaveViewerLook(Path(), look));
    EXPECT_EQ(LoadViewerLook(Path()), look);

    look.TextSize = 5;
    look.Geometry.clear();
    ASSERT_TRUE(SaveViewerLook(Path(), look));
    EXPECT_EQ(LoadViewerLook(Path()), look);

    // The screen it stood on, with a scale that is no round number.
    look.Screen = QRect(-1280, 200, 2560, 1600);
    // A scale with no short decimal form, so it must come back from its text form unchanged.
    look.Scale = 1.0 / 3.0;
    ASSERT_TRUE(SaveViewerLook(Path(), look));
    EXPECT_EQ(LoadViewerLook(Path()), look);
}

TEST_F(ViewerLookTest, AMissingOrDamagedFileGivesTheDefaultsForWhatCannotBeRead) {
    EXPECT_EQ(LoadViewerLook(Path()), ViewerLook{});

    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path()).absolutePath()));
    struct Case {
        QByteArray bytes;
        ViewerLook look;
    };
    // Each expected look lists geometry, text size, screen and scale in that order; a bad entry
    // falls back alone, so unreadable geometry with textsize=3 gives {{}, 3, {}, 0}, while screens
    // with too few parts, zero, negative or overflowing sizes and scales of zero, below zero, nan
    // or 1e300 fall back to defaults.
    const std::vector<Case> cases = {
        {"", {}},
        {"\xff\xfe garbage", {}},
        {"[tvkhelp]\ngeometry=!!not base64!!\ntextsize=3\n", {{}, 3, {}, 0}},
        {"textsize=many\ngeometry=AAEC\n", {QByteArray("\x00\x01\x02", 3), 0, {}, 0}},
        {"[tvkhelp]\r\nTextSize = -1\r\n", {{}, -1, {}, 0}},
        {"screen=0,0,1280,1024\nscale=2\n", {{}, 0, QRect(0, 0, 1280, 1024), 2}},
        {"screen=0,0,1280\nscale=two\n", {}},
        {"screen=0,0,0,1024\nscale=0\n", {}},
        {"screen=0,0,-5,1024\nscale=-2\n", {}},
        {"screen=2147483647,0,2147483647,1024\nscale=1e300\n", {}},
        {"screen=-2147483648,0,1,1\nscale=nan\n", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(Path(), c.bytes));
        EXPECT_EQ(LoadViewerLook(Path()), c.look) << c.bytes.toStdString();
    }
}

TEST_F(ViewerLookTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
    ViewerLook old;
    old.TextSize = 1;
    old.Geometry = QByteArray(40, 'g');
    ASSERT_TRUE(SaveViewerLook(Path(), old));
    const QByteArray oldBytes = ReadBytes(Path());

    ViewerLook bigger;
    bigger.Geometry = QByteArray(4000, 'x');
    bigger.TextSize = 4;

    // A file size limit below the new content fails the write the way a
    // full disk does.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tight = previous;
    // The old look fits under 256 bytes, the 4000 bytes of new geometry do not.
    tight.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool saved = SaveViewerLook(Path(), bigger);
    // Restored right after the save so the reads and checks below are not cut short.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(Path()), oldBytes);
    EXPECT_EQ(LoadViewerLook(Path()), old);
    // Only the settings file remains, so the failed save left no temporary file, hidden or not.
    EXPECT_EQ(QDir(QFileInfo(Path()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("tvkhelp.ini")});
}

TEST_F(ViewerLookTest, AFolderThatCannotBeMadeFailsTheSave) {
    // A file where the game's folder belongs.
    ASSERT_TRUE(WriteBytes(root_.filePath(QStringLiteral("Quorvane Software")), "x"));
    EXPECT_FALSE(SaveViewerLook(Path(), ViewerLook{{}, 2, {}, 0}));
    EXPECT_EQ(ReadBytes(root_.filePath(QStringLiteral("Quorvane Software"))), QByteArray("x"));
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// A FIFO, a link or a device in the file's place: nothing is read from it
// or waited on, and a save never writes through it.
TEST_F(ViewerLookTest, AFifoOrALinkInItsPlaceIsLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path()).absolutePath()));
    // Opening a FIFO to read blocks until a writer comes, so a load that opened it would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    EXPECT_EQ(LoadViewerLook(Path()), ViewerLook{}) << "a FIFO";
    ViewerLook look;
    look.TextSize = 4;
    EXPECT_FALSE(SaveViewerLook(Path(), look));
    ASSERT_TRUE(QFile::remove(Path()));

    const QString elsewhere = root_.filePath(QStringLiteral("elsewhere.ini"));
    ASSERT_TRUE(SaveViewerLook(elsewhere, look));
    const QByteArray before = [&] {
        QFile file(elsewhere);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::link(elsewhere, Path()));
    EXPECT_EQ(LoadViewerLook(Path()), ViewerLook{}) << "read through a link";
    look.TextSize = 9;
    EXPECT_FALSE(SaveViewerLook(Path(), look));
    QFile file(elsewhere);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "written through a link";
    // The link itself stays, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());

    ASSERT_TRUE(QFile::remove(Path()));
    // /dev/zero never ends, so reading it whole would never finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path()));
    EXPECT_EQ(LoadViewerLook(Path()), ViewerLook{}) << "a device";
}

}  // namespace
}  // namespace tessary
