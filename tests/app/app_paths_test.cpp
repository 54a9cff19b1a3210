#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app_paths.h"

namespace tessary {
namespace {

struct PathCase {
    const char* name;
    const char* folder;
    const char* appPath;
};

class AppPathFromTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(AppPathFromTest, EndsWithExactlyOneSeparator) {
    EXPECT_EQ(AppPathFrom(QString::fromUtf8(GetParam().folder)),
              QString::fromUtf8(GetParam().appPath));
}

INSTANTIATE_TEST_SUITE_P(Folders, AppPathFromTest,
                         ::testing::Values(PathCase{"NoSeparator", "/opt/tessary", "/opt/tessary/"},
                                           PathCase{"TrailingSeparator", "/opt/tessary/",
                                                    "/opt/tessary/"},
                                           PathCase{"Root", "/", "/"},
                                           PathCase{"JapaneseNames", "/home/プレイヤー/ゲーム",
                                                    "/home/プレイヤー/ゲーム/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppPath, IsTheExecutablesFolderWithOneSeparator) {
    const QString path = AppPath();
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QStringLiteral("/"));
    EXPECT_FALSE(path.endsWith(QStringLiteral("//")));
}

TEST(ProgramNames, AreTheStoredOnes) {
    EXPECT_STREQ(SettingsKey, "Software\\Quorvane Software\\TVK\\Settings");
    EXPECT_STREQ(ScoreFileName, "TVKSCR.DAT");
    // The score file is the folder immediately followed by the name.
    EXPECT_EQ(AppPathFrom(QStringLiteral("/games/tvk")) + QString::fromUtf8(ScoreFileName),
              QStringLiteral("/games/tvk/TVKSCR.DAT"));
}

}  // namespace
}  // namespace tessary
