#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "storage/user_folders.h"

namespace tessary {
namespace {

// Sets (or, with nothing, unsets) an environment variable while it lives.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (set_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool set_;
    QByteArray old_;
};

QString HomeOfThisUser() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

struct FolderCase {
    const char* Name;
    std::optional<QByteArray> Home;
    std::optional<QByteArray> DataHome;
    std::optional<QByteArray> ConfigHome;
    // "~" stands for the home folder the user database gives.
    QString Data;
    QString Config;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.Name;
}

QString Expand(QString path) {
    if (path.startsWith(u'~')) path.replace(0, 1, HomeOfThisUser());
    return path;
}

class UserFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolders, FollowTheBaseDirectoryRules) {
    const FolderCase& c = GetParam();
    ScopedVariable home("HOME", c.Home);
    ScopedVariable data("XDG_DATA_HOME", c.DataHome);
    ScopedVariable config("XDG_CONFIG_HOME", c.ConfigHome);
    EXPECT_EQ(DataHomeFolder(), Expand(c.Data));
    EXPECT_EQ(ConfigHomeFolder(), Expand(c.Config));
}

const FolderCase kCases[] = {
    {"Set", "/home/プレイヤー", "/srv/data", "/srv/config", "/srv/data", "/srv/config"},
    {"Defaults", "/home/ann", std::nullopt, std::nullopt, "/home/ann/.local/share",
     "/home/ann/.config"},
    {"EmptyMeansUnset", "/home/ann", "", "", "/home/ann/.local/share", "/home/ann/.config"},
    {"RelativeValuesAreIgnored", "/home/ann", "reldata", "./conf", "/home/ann/.local/share",
     "/home/ann/.config"},
    {"NoHomeAsksTheUserDatabase", std::nullopt, std::nullopt, std::nullopt, "~/.local/share",
     "~/.config"},
    {"RelativeHomeAsksTheUserDatabase", "home", std::nullopt, std::nullopt, "~/.local/share",
     "~/.config"},
};

INSTANTIATE_TEST_SUITE_P(Environments, UserFolders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(UserFolders, RuntimeFolderOnlyAsAnAbsolutePath) {
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(RuntimeFolderFromEnvironment(), QStringLiteral("/run/user/1000"));
    }
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", "run");
        EXPECT_EQ(RuntimeFolderFromEnvironment(), QString());
    }
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(RuntimeFolderFromEnvironment(), QString());
    }
}

}  // namespace
}  // namespace tessary
