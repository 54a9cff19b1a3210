/*
 * Checks how the data, configuration and runtime folders are derived from HOME, XDG_DATA_HOME,
 * XDG_CONFIG_HOME and XDG_RUNTIME_DIR, and how byte strings that are not UTF-8 are named or shown.
 * Each parameterized case sets or unsets the variables through ScopedVariable only for one test,
 * so the environment is put back whatever the result. An expected path that starts with ~ is
 * compared against the home folder from the user database, which is what the folders come from
 * when HOME is unset or relative. ForeignNames also checks which variable, if any, is reported as
 * unusable and how its value is escaped.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <optional>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "storage/user_folders.h"

namespace tessary {
namespace {

// Sets (or, with nothing, unsets) an environment variable while it lives.
class ScopedVariable {
  public:
    // Records whether the variable was set, and its old bytes, before changing it; qgetenv alone
    // cannot tell an unset variable from an empty one.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    // Restores the old bytes only if the variable was set before; otherwise it unsets it, so an
    // unset variable does not come back as empty.
    ~ScopedVariable() {
        if (set_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // A copy would restore the same variable twice.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Kept as a pointer, so the name must outlive the object; every caller here passes a string
    // literal.
    const char* name_;
    bool set_;
    QByteArray old_;
};

// Looks up the real uid in the password database, so the result does not depend on HOME; it is
// empty when there is no entry.
QString HomeOfThisUser() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

struct FolderCase {
    const char* Name;
    // nullopt unsets the variable, while an empty QByteArray sets it to empty; EmptyMeansUnset
    // relies on that difference.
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

// Replaces only a leading ~; for example, "~/.config" becomes the database home followed by
// "/.config".
QString Expand(QString path) {
    if (path.startsWith(u'~')) path.replace(0, 1, HomeOfThisUser());
    return path;
}

class UserFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolders, FollowTheBaseDirectoryRules) {
    const FolderCase& c = GetParam();
    // All three variables are in place before either folder is asked for, and each is restored
    // when the test ends.
    ScopedVariable home("HOME", c.Home);
    ScopedVariable data("XDG_DATA_HOME", c.DataHome);
    ScopedVariable config("XDG_CONFIG_HOME", c.ConfigHome);
    EXPECT_EQ(DataHomeFolder(), Expand(c.Data));
    EXPECT_EQ(ConfigHomeFolder(), Expand(c.Config));
}

// Empty or relative values such as "reldata" and "./conf" fall back to HOME, and a relative HOME
// such as "home" falls back to the user database.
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

// Folders named by bytes that are not UTF-8 (here EUC-JP): never used, and
// never passed over for the folder a later rule gives; the first one that
// keeps the configuration or the data folder from being known is named.
struct ForeignCase {
    const char* Name;
    std::optional<QByteArray> Home;
    std::optional<QByteArray> DataHome;
    std::optional<QByteArray> ConfigHome;
    QString Data;
    QString Config;
    // The unusable folder's source and name, or empty.
    QString Source;
    // The value as ReadableBytes shows it, with each byte outside UTF-8 written as \xHH.
    QString Shown;
};

void PrintTo(const ForeignCase& c, std::ostream* out) {
    *out << c.Name;
}

class ForeignNames : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignNames, AreNeverUsedOrReplaced) {
    const ForeignCase& c = GetParam();
    ScopedVariable home("HOME", c.Home);
    ScopedVariable data("XDG_DATA_HOME", c.DataHome);
    ScopedVariable config("XDG_CONFIG_HOME", c.ConfigHome);
    EXPECT_EQ(DataHomeFolder(), c.Data);
    EXPECT_EQ(ConfigHomeFolder(), c.Config);
    // The first variable whose value keeps a needed folder from being known, or none.
    const std::optional<UnusableFolder> unusable = UnusablePlayerFolder();
    // An empty Source means that no unusable folder is expected, so the optional must be empty
    // exactly then.
    ASSERT_EQ(unusable.has_value(), !c.Source.isEmpty());
    if (!unusable) return;
    EXPECT_EQ(unusable->Source, c.Source);
    EXPECT_EQ(unusable->Name, c.Shown);
    EXPECT_TRUE(
        unusable->Problem().contains(c.Source + QStringLiteral(" names the folder ") + c.Shown))
        << unusable->Problem().toStdString();
}

// With a foreign HOME and both XDG variables set, nothing needs HOME, so nothing is reported; with
// only the config set, the data folder still needs HOME, so HOME is named. A relative foreign
// value is ignored like any relative value and is never reported.
const ForeignCase kForeignCases[] = {
    {"Home", "/home/\xa4\xa2", std::nullopt, std::nullopt, "", "", "HOME", "/home/\\xA4\\xA2"},
    {"HomeWithBothSet", "/home/\xa4\xa2", "/srv/data", "/srv/config", "/srv/data", "/srv/config",
     "", ""},
    {"HomeWithOnlyTheConfigSet", "/home/\xa4\xa2", std::nullopt, "/srv/config", "", "/srv/config",
     "HOME", "/home/\\xA4\\xA2"},
    {"DataHome", "/home/ann", "/srv/\xc6\xfc", std::nullopt, "", "/home/ann/.config",
     "XDG_DATA_HOME", "/srv/\\xC6\\xFC"},
    {"ConfigHomeMixedWithUtf8", "/home/ann", std::nullopt, "/設定/\xff", "/home/ann/.local/share",
     "", "XDG_CONFIG_HOME", "/設定/\\xFF"},
    {"RelativeForeignValueIsIgnoredAsAnyRelativeOne", "/home/ann", "data\xa4", std::nullopt,
     "/home/ann/.local/share", "/home/ann/.config", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Environments, ForeignNames, ::testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(UserFolders, ARuntimeFolderWithAForeignNameIsNotUsed) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/\xa4");
    // A foreign runtime folder gives an empty string, not some other folder in its place.
    EXPECT_EQ(RuntimeFolderFromEnvironment(), QString());
}

TEST(UserFolders, BytesAreNamedOnlyWhenTheNameGivesThemBack) {
    // Valid UTF-8, whether Japanese or ASCII, gives its own text back.
    EXPECT_EQ(NameOfBytes("/home/プレイヤー"), QStringLiteral("/home/プレイヤー"));
    EXPECT_EQ(NameOfBytes("/home/ann"), QStringLiteral("/home/ann"));
    // None of these byte strings is valid UTF-8, so each must give nullopt.
    for (const QByteArray& foreign : {QByteArray("/home/\xa4\xa2"), QByteArray("\xc0\xaf"),
                                      QByteArray("\xed\xa0\x80"), QByteArray("a\xe3\x81")}) {
        EXPECT_EQ(NameOfBytes(foreign), std::nullopt) << foreign.toHex().toStdString();
    }
    // Each part that is not UTF-8 shown byte by byte, even where some of
    // its bytes happen to form UTF-8 (DB A1 in "ホーム" in EUC-JP).
    const std::vector<std::pair<QByteArray, QString>> shown = {
        {"/ゲーム/\xa4\xb2\x01\xe3\x81", QStringLiteral("/ゲーム/\\xA4\\xB2\\x01\\xE3\\x81")},
        {"/home/\xa5\xdb\xa1\xbc\xa5\xe0/x",
         QStringLiteral("/home/\\xA5\\xDB\\xA1\\xBC\\xA5\\xE0/x")},
        {"\xc0\xaf\xed\xa0\x80", QStringLiteral("\\xC0\\xAF\\xED\\xA0\\x80")},
        {"/tab\there/ünï", QStringLiteral("/tab\\x09here/ünï")},
    };
    // The tab case shows that control bytes are escaped too, as uppercase \x09, while the valid
    // non-ASCII letters in the same path are kept.
    for (const auto& [bytes, text] : shown) EXPECT_EQ(ReadableBytes(bytes), text);
}

TEST(UserFolders, RuntimeFolderOnlyAsAnAbsolutePath) {
    {
        // An absolute path comes back unchanged.
        ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(RuntimeFolderFromEnvironment(), QStringLiteral("/run/user/1000"));
    }
    {
        // A relative value is refused, just as an unset variable is below: both give an empty
        // string.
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
