/*
 * Checks the program's path helpers: AppPathFrom on sample folders, AppPath against Qt's
 * executable folder, UserDataPath under changed environment variables, and the fixed settings key
 * and score file name. ScopedVariable puts back each variable it changes when its block ends, so
 * one block's settings do not reach the next block or later tests.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app/app_paths.h"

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

// The last argument names each instance after its case's name field, so those names must be unique
// and made only of letters, digits and underscores.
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
    // This catches a separator being added to a folder that already ends in one.
    EXPECT_FALSE(path.endsWith(QStringLiteral("//")));
}

// Sets an environment variable, or unsets it for a null value, for the
// life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value == nullptr) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedVariable() {
        if (set_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    bool set_;
    QByteArray old_;
};

TEST(UserDataPath, LiesInTheDataHomeOrBelowHome) {
    {
        ScopedVariable data("XDG_DATA_HOME", "/srv/player data");
        EXPECT_EQ(UserDataPath(), QStringLiteral("/srv/player data/Quorvane Software/TVK/"));
    }
    {
        // With XDG_DATA_HOME unset, the path falls back to .local/share under HOME; HOME is also
        // set here, so the result does not depend on the home of whoever runs the test.
        ScopedVariable data("XDG_DATA_HOME", nullptr);
        ScopedVariable home("HOME", "/home/プレイヤー");
        EXPECT_EQ(UserDataPath(),
                  QStringLiteral("/home/プレイヤー/.local/share/Quorvane Software/TVK/"));
    }
}

TEST(ProgramNames, AreTheStoredOnes) {
    // Each doubled backslash in the literal is a single backslash in the string.
    EXPECT_STREQ(SettingsKey, "Software\\Quorvane Software\\TVK\\Settings");
    EXPECT_STREQ(ScoreFileName, "TVKSCR.DAT");
    // The score file is the folder immediately followed by the name.
    EXPECT_EQ(AppPathFrom(QStringLiteral("/games/tvk")) + QString::fromUtf8(ScoreFileName),
              QStringLiteral("/games/tvk/TVKSCR.DAT"));
}

}  // namespace
}  // namespace tessary
