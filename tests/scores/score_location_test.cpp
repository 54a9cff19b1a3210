#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "scores/score_location.h"
#include "tests/scores/score_test_util.h"

namespace tessary {
namespace {

const QString kName = QStringLiteral("TVKSCR.DAT");

class ScoreLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(Program()));
    }
    QString Program() const { return dir_.path() + QStringLiteral("/ゲーム/"); }
    QString User() const { return dir_.path() + QStringLiteral("/data/Quorvane Software/TVK/"); }
    ScoreFileLocation Choose() const { return ChooseScoreFileLocation(Program(), User(), kName); }
    QTemporaryDir dir_;
};

TEST_F(ScoreLocationTest, WritableProgramFolderKeepsTheFile) {
    EXPECT_EQ(Choose().ReadFolder, Program());
    EXPECT_EQ(Choose().SaveFolder, Program());
    ASSERT_TRUE(test::WriteBytes(Program() + kName, "1,\"A\",36707,0.5,900,\"\"\r\n"));
    // A file of the player's own does not matter while the program's folder
    // can keep the scores.
    ASSERT_TRUE(QDir().mkpath(User()));
    ASSERT_TRUE(test::WriteBytes(User() + kName, ""));
    EXPECT_EQ(Choose().ReadFolder, Program());
    EXPECT_EQ(Choose().SaveFolder, Program());
}

TEST_F(ScoreLocationTest, ProgramFolderThatCannotTakeTheFileHandsOverToThePlayersFolder) {
    // Whoever runs the test: a folder where the file belongs cannot be
    // replaced by a save.
    ASSERT_TRUE(QDir().mkpath(Program() + kName));
    const ScoreFileLocation first = Choose();
    EXPECT_EQ(first.SaveFolder, User());
    EXPECT_EQ(first.ReadFolder, Program()) << "until the player has a file of his own";

    ASSERT_TRUE(QDir().mkpath(User()));
    ASSERT_TRUE(test::WriteBytes(User() + kName, ""));
    const ScoreFileLocation later = Choose();
    EXPECT_EQ(later.SaveFolder, User());
    EXPECT_EQ(later.ReadFolder, User());
}

TEST_F(ScoreLocationTest, MissingProgramFolderHandsOver) {
    const ScoreFileLocation location =
        ChooseScoreFileLocation(dir_.path() + QStringLiteral("/gone/"), User(), kName);
    EXPECT_EQ(location.SaveFolder, User());
    EXPECT_TRUE(location.Refused.isEmpty()) << "nothing was refused, the folder is just not there";
}

TEST_F(ScoreLocationTest, ReadOnlyProgramFolderOrFileHandsOver) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ASSERT_TRUE(test::WriteBytes(Program() + kName, "1,\"A\",36707,0.5,900,\"\"\r\n"));
    ASSERT_TRUE(QFile::setPermissions(Program() + kName, QFile::ReadOwner));
    EXPECT_EQ(Choose().SaveFolder, User()) << "a read-only file";
    EXPECT_EQ(Choose().ReadFolder, Program());

    ASSERT_TRUE(QFile::setPermissions(Program() + kName, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(Program(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(Choose().SaveFolder, User()) << "a read-only folder";
    QFile::setPermissions(Program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ScoreLocationTest, WithoutAPlayersFolderTheProgramFolderIsUsed) {
    ASSERT_TRUE(QDir().mkpath(Program() + kName));
    const ScoreFileLocation location = ChooseScoreFileLocation(Program(), QString(), kName);
    EXPECT_EQ(location.ReadFolder, Program());
    EXPECT_EQ(location.SaveFolder, Program());
}

// A folder other users may write is no place for one player's results,
// whoever runs the test: the file there is only read until the player has
// one of his own.
TEST_F(ScoreLocationTest, ProgramFolderOthersMayWriteHandsOver) {
    ASSERT_TRUE(test::WriteBytes(Program() + kName, "1,\"A\",36707,0.5,900,\"\"\r\n"));
    for (const mode_t mode : {mode_t{02775}, mode_t{01777}, mode_t{0757}, mode_t{03770}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(Program()).constData(), mode), 0);
        EXPECT_EQ(Choose().SaveFolder, User());
        EXPECT_EQ(Choose().ReadFolder, Program());
        EXPECT_TRUE(Choose().Refused.contains(QStringLiteral("other users may write")))
            << Choose().Refused.toStdString();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(Program()).constData(), 0755), 0);
    EXPECT_EQ(Choose().SaveFolder, Program());
}

// Anything but a plain file in the place of the file or its copy: the save
// could not replace it, and a link must never be written through.
TEST_F(ScoreLocationTest, LinkOrFolderInPlaceOfTheFileOrItsCopyHandsOver) {
    const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(test::WriteBytes(elsewhere, ""));
    for (const QString& name : {kName, kName + QStringLiteral(".bak")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFile::link(elsewhere, Program() + name));
        EXPECT_EQ(Choose().SaveFolder, User());
        EXPECT_TRUE(Choose().Refused.contains(Program() + name + QStringLiteral(": refused")))
            << Choose().Refused.toStdString();
        ASSERT_TRUE(QFile::remove(Program() + name));
        ASSERT_TRUE(QDir().mkdir(Program() + name));
        EXPECT_EQ(Choose().SaveFolder, User());
        ASSERT_TRUE(QDir().rmdir(Program() + name));
    }
    EXPECT_EQ(Choose().SaveFolder, Program());
}

}  // namespace
}  // namespace tessary
