// The settings file store and LoadSettings/SaveSettings on real files.

#include <array>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include "settings/reg_file_key_store.h"
#include "settings/settings_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/settings_print.h"

namespace tessary {
namespace {

// The key as callers pass it, without a hive; the file store turns it into a path below its root.
const std::string kKey = "Software\\Quorvane Software\\TVK\\Settings";
// A key file that holds no values: the header, a blank line and the key line under
// HKEY_CURRENT_USER. Several tests compare whole files against it byte for byte.
const QByteArray kEmptyKeyText =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings]\n";

using test::ReadBytes;
using test::WriteBytes;

// Each test gets a fresh temporary root with a file store on it. store_ is declared after dir_, so
// dir_ is built first and its path exists when the store takes it.
class SettingsStoreTest : public ::testing::Test {
  protected:
    QString Root() const { return dir_.path(); }
    QString KeyFolder() const { return Root() + "/Quorvane Software/TVK"; }
    // This is where the store keeps kKey: the parts after Software become folders, and the last
    // part gets a .reg extension.
    QString KeyFile() const { return KeyFolder() + "/Settings.reg"; }

    // Copies a fixture from TESSARY_SETTINGS_FIXTURES into the key file's place, creating its
    // folders first. An empty read fails the test, so a missing fixture is not taken for an empty
    // key.
    void InstallFixture(const QString& name) {
        ASSERT_TRUE(QDir().mkpath(KeyFolder()));
        const QByteArray bytes = ReadBytes(QStringLiteral(TESSARY_SETTINGS_FIXTURES "/") + name);
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        ASSERT_TRUE(WriteBytes(KeyFile(), bytes));
    }

    QTemporaryDir dir_;
    RegFileKeyStore store_{dir_.path()};
};

// With no file present, a load returns the defaults 1, 2, 1 and creates the key file holding only
// the key line.
TEST_F(SettingsStoreTest, FirstStartCreatesTheKeyWithoutValues) {
    Settings settings;
    ASSERT_TRUE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings, (Settings{1, 2, 1}));
    // The defaults are not written back.
    EXPECT_EQ(ReadBytes(KeyFile()), kEmptyKeyText);
}

// A fixture file name and the settings a load must produce from it.
struct LoadCase {
    const char* fixture;
    Settings expected;
};

// gtest prints a failing parameter with this, so the fixture name is shown instead of raw struct
// bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.fixture;
}

class LoadFixtureTest : public SettingsStoreTest, public ::testing::WithParamInterface<LoadCase> {};

// Besides giving the expected settings, a load must leave the fixture file unchanged, byte for
// byte.
TEST_P(LoadFixtureTest, ReadsWhatTheFileHolds) {
    InstallFixture(GetParam().fixture);
    const QByteArray before = ReadBytes(KeyFile());
    Settings settings;
    ASSERT_TRUE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings, GetParam().expected);
    EXPECT_EQ(ReadBytes(KeyFile()), before) << "loading must not change the file";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LoadFixtureTest,
    ::testing::Values(LoadCase{"empty_key.reg", {1, 2, 1}},
                      // Only "ShakeValue" = 0A 00.
                      LoadCase{"only_shake_value.reg", {1, 10, 1}},
                      // A 4-byte "Shake" counts as missing.
                      LoadCase{"dword_shake.reg", {1, 5, 1}},
                      // 1-byte data are that byte.
                      LoadCase{"one_byte.reg", {1, 7, 0}},
                      // The type written with the data is not looked at.
                      LoadCase{"typed_hex.reg", {0, 12, 0}},
                      // Values only an outside edit can leave are loaded as they are.
                      LoadCase{"outside_edit.reg", {5, 500, -1}},
                      // Three bytes, no bytes and a string count as missing.
                      LoadCase{"unusable_data.reg", {1, 2, 1}},
                      // Broken lines are skipped; the one good value among them is read.
                      LoadCase{"garbage.reg", {1, 9, 1}},
                      // Other keys are not read; case is ignored; the last line of a value
                      // wins, also when it goes on over a second line.
                      LoadCase{"other_lines.reg", {0, 2, 1}}),
    [](const auto& info) {
        // Builds the test name from the fixture name: the text up to the first dot, with
        // underscores removed, so only_shake_value.reg gives onlyshakevalue.
        std::string name = info.param.fixture;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

// The three values are written after the key line in the order Shake, ShakeValue, Action. Listing
// the folder with hidden files included shows the save leaves only the key file behind.
TEST_F(SettingsStoreTest, SaveWritesTwoByteBinaryValuesLowByteFirst) {
    const Settings settings{0, 5, 1};
    ASSERT_TRUE(SaveSettings(store_, kKey, settings));
    EXPECT_EQ(ReadBytes(KeyFile()), kEmptyKeyText +
                                        "\"Shake\"=hex:00,00\n"
                                        "\"ShakeValue\"=hex:05,00\n"
                                        "\"Action\"=hex:01,00\n");
    EXPECT_EQ(QDir(KeyFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.reg"})
        << "no temporary file may be left behind";

    Settings loaded;
    ASSERT_TRUE(LoadSettings(store_, kKey, loaded));
    EXPECT_EQ(loaded, (Settings{0, 5, 1}));
}

// Negative and wide values keep their 16-bit pattern, low byte first: -1 becomes ff,ff, and 300 =
// 0x012c becomes 2c,01. All three load back unchanged.
TEST_F(SettingsStoreTest, SaveRoundTripsNegativeAndLargeValues) {
    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{-1, 300, 256}));
    EXPECT_TRUE(ReadBytes(KeyFile()).contains("\"Shake\"=hex:ff,ff\n"));
    EXPECT_TRUE(ReadBytes(KeyFile()).contains("\"ShakeValue\"=hex:2c,01\n"));
    Settings loaded;
    ASSERT_TRUE(LoadSettings(store_, kKey, loaded));
    EXPECT_EQ(loaded, (Settings{-1, 300, 256}));
}

// Only the three values under the matching key change, and the key is matched without regard to
// case. Comments, other keys with their own Shake and ShakeValue, and other values such as Extra
// and Note stay as written, in their places.
TEST_F(SettingsStoreTest, SaveKeepsEveryOtherLine) {
    InstallFixture("other_lines.reg");
    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{1, 7, 0}));
    EXPECT_EQ(ReadBytes(KeyFile()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "; kept by hand\n"
              "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Other]\n"
              "\"Shake\"=hex:00,00\n"
              "\n"
              "[hkey_current_user\\software\\quorvane software\\tvk\\settings]\n"
              "\"Shake\"=hex:01,00\n"
              "\"Extra\"=dword:0000002a\n"
              "\"Action\"=hex:00,00\n"
              "\"Note\"=\"keep me\"\n"
              "\"ShakeValue\"=hex:07,00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Later]\n"
              "\"ShakeValue\"=hex:63,00\n");
}

TEST_F(SettingsStoreTest, SaveKeepsGarbageLinesByteForByte) {
    InstallFixture("garbage.reg");
    const QByteArray before = ReadBytes(KeyFile());
    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{0, 3, 0}));
    const QByteArray after = ReadBytes(KeyFile());
    // The lines of the three values are replaced in place, unreadable data
    // or not; every other line stays as it was, NUL and stray bytes included.
    QByteArray expected = before;
    // Each replace targets one whole line of the fixture. If the fixture's text changes, a replace
    // finds nothing and the expectation quietly falls back to the old file.
    expected.replace("\"ShakeValue\"=hex:09,00\n", "\"ShakeValue\"=hex:03,00\n");
    expected.replace("\"Action\"=hex:1,2,3\n", "\"Action\"=hex:00,00\n");
    expected.replace("\"Shake\"=hex:zz,00\n", "\"Shake\"=hex:00,00\n");
    EXPECT_EQ(after, expected);
    Settings loaded;
    ASSERT_TRUE(LoadSettings(store_, kKey, loaded));
    EXPECT_EQ(loaded, (Settings{0, 3, 0}));
}

// A file with only the header reads as an empty key, so ShakeValue gets its default 2. Saving then
// adds a blank line, the key line and all three values.
TEST_F(SettingsStoreTest, FileWithoutTheKeyLineGetsItOnSave) {
    ASSERT_TRUE(QDir().mkpath(KeyFolder()));
    ASSERT_TRUE(WriteBytes(KeyFile(), "Windows Registry Editor Version 5.00\n"));
    Settings settings;
    ASSERT_TRUE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings.ShakeValue, 2);
    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{1, 4, 1}));
    EXPECT_EQ(ReadBytes(KeyFile()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings]\n"
              "\"Shake\"=hex:01,00\n"
              "\"ShakeValue\"=hex:04,00\n"
              "\"Action\"=hex:01,00\n");
}

// The file is UTF-16LE with a byte order mark and CRLF line ends. The save keeps the encoding, the
// mark, the line ends and the non-ASCII string, changes ShakeValue where it stands and appends the
// two missing values with CRLF.
TEST_F(SettingsStoreTest, Utf16ExportWithCrLfIsReadAndWrittenBackAlike) {
    const QString text = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings]\r\n"
        "\"ShakeValue\"=hex:0b,00\r\n\"Name\"=\"日本語\"\r\n");
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    ASSERT_TRUE(QDir().mkpath(KeyFolder()));
    ASSERT_TRUE(WriteBytes(KeyFile(), encoder(text)));

    Settings settings;
    ASSERT_TRUE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings.ShakeValue, 11);

    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{1, 12, 1}));
    QString expected = text;
    expected.replace("hex:0b,00", "hex:0c,00");
    expected += "\"Shake\"=hex:01,00\r\n\"Action\"=hex:01,00\r\n";
    QStringEncoder again(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(ReadBytes(KeyFile()), QByteArray(again(expected)));
}

TEST_F(SettingsStoreTest, UnusableFolderFailsLoadAndSave) {
    // A plain file where the maker's folder belongs: no key can be created
    // there, whoever runs the test.
    ASSERT_TRUE(WriteBytes(Root() + "/Quorvane Software", "not a folder"));
    // These are not the default values, so a failed load must leave them untouched. The save must
    // also leave the blocking file unchanged.
    Settings settings{7, 8, 9};
    EXPECT_FALSE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings, (Settings{7, 8, 9}));
    EXPECT_FALSE(SaveSettings(store_, kKey, Settings{1, 2, 1}));
    EXPECT_EQ(ReadBytes(Root() + "/Quorvane Software"), "not a folder");
}

// A folder sits at the key file's path, so both load and save fail, and the load keeps the
// caller's values.
TEST_F(SettingsStoreTest, KeyFileThatIsAFolderFailsLoadAndSave) {
    ASSERT_TRUE(QDir().mkpath(KeyFile()));
    Settings settings{7, 8, 9};
    EXPECT_FALSE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings.ShakeValue, 8);
    EXPECT_FALSE(SaveSettings(store_, kKey, Settings{1, 2, 1}));
}

// A key file its owner may only read fails the load too, not just the save. Root ignores
// permission bits, so the test is skipped for it.
TEST_F(SettingsStoreTest, ReadOnlyKeyFileFailsLoad) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    InstallFixture("only_shake_value.reg");
    ASSERT_TRUE(QFile::setPermissions(KeyFile(), QFile::ReadOwner));
    Settings settings{7, 8, 9};
    EXPECT_FALSE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings.ShakeValue, 8);
    EXPECT_FALSE(SaveSettings(store_, kKey, Settings{1, 2, 1}));
}

// Set and Query fail both before Open and after Close. Data longer than the capacity passed to
// Query comes back as nothing.
TEST_F(SettingsStoreTest, QueryAndSetNeedAnOpenKey) {
    const std::array<std::uint8_t, 2> bytes{1, 0};
    EXPECT_FALSE(store_.Set("Shake", bytes));
    EXPECT_FALSE(store_.Query("Shake", 2).has_value());
    ASSERT_TRUE(store_.Open(kKey));
    ASSERT_TRUE(store_.Set("Shake", bytes));
    EXPECT_EQ(store_.Query("Shake", 2), (ValueData{1, 0}));
    EXPECT_FALSE(store_.Query("Shake", 1).has_value()) << "longer than the buffer";
    store_.Close();
    EXPECT_FALSE(store_.Query("Shake", 2).has_value());
}

// A key file of about `size` bytes: the three values, then comment lines.
QByteArray PaddedKeyText(qsizetype size) {
    QByteArray text = kEmptyKeyText +
                      "\"Shake\"=hex:00,00\n"
                      "\"ShakeValue\"=hex:0c,00\n"
                      "\"Action\"=hex:00,00\n";
    // Each filler line is 2 + 76 + 1 = 79 bytes, and the loop adds them while a whole one still
    // fits.
    const QByteArray filler = "; " + QByteArray(76, '-') + "\n";
    while (text.size() + filler.size() <= size) text += filler;
    // The last line fills the gap exactly. For example, if 40 bytes remain, it is 39 semicolons
    // and a newline. This makes the size exact only when at least one byte remains after the loop.
    text += QByteArray(size - text.size() - 1, ';') + "\n";
    return text;
}

// A save cut off by a file size limit must report failure and leave the old file byte for byte,
// with no extra file and the old ShakeValue still loadable.
TEST_F(SettingsStoreTest, FailedSaveKeepsTheOldFileByteForByte) {
    InstallFixture("other_lines.reg");
    const QByteArray old = ReadBytes(KeyFile());
    // What a save writes, found in a folder of its own.
    QTemporaryDir elsewhere;
    // Running the same save on a copy in another folder gives the size of the file a successful
    // save writes, so the limits below can be placed inside that write.
    RegFileKeyStore probe(elsewhere.path());
    ASSERT_TRUE(QDir().mkpath(elsewhere.path() + "/Quorvane Software/TVK"));
    ASSERT_TRUE(WriteBytes(elsewhere.path() + "/Quorvane Software/TVK/Settings.reg", old));
    ASSERT_TRUE(SaveSettings(probe, kKey, Settings{0, 9, 0}));
    const qsizetype newSize =
        ReadBytes(elsewhere.path() + "/Quorvane Software/TVK/Settings.reg").size();
    ASSERT_GT(newSize, 1);

    // Stopped at the first byte, in the middle, and at the last byte.
    for (const rlim_t limit : {rlim_t{0}, rlim_t(newSize / 2), rlim_t(newSize - 1)}) {
        SCOPED_TRACE(limit);
        bool saved = true;
        {
            // The limit applies only within this block, so the load afterwards and the final save
            // run without it.
            test::ScopedFileSizeLimit tight(limit);
            ASSERT_TRUE(tight.Active());
            saved = SaveSettings(store_, kKey, Settings{0, 9, 0});
        }
        EXPECT_FALSE(saved) << "a failed write reported as success";
        EXPECT_EQ(ReadBytes(KeyFile()), old);
        EXPECT_EQ(QDir(KeyFolder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Settings.reg"});
        Settings loaded;
        ASSERT_TRUE(LoadSettings(store_, kKey, loaded));
        EXPECT_EQ(loaded.ShakeValue, 2) << "the old value stays readable";
    }
    // With no limit, the same save succeeds and writes exactly newSize bytes, which confirms the
    // limits above fell inside the real write.
    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{0, 9, 0}));
    EXPECT_EQ(ReadBytes(KeyFile()).size(), newSize);
}

// Bytes this process has read and written so far (Linux).
struct IoCounts {
    // -1 stays when the field is missing or the file cannot be opened; the test uses that as its
    // skip signal.
    long long read = -1;
    long long written = -1;
};

IoCounts ProcessIo() {
    IoCounts counts;
    QFile file("/proc/self/io");
    if (!file.open(QIODevice::ReadOnly)) return counts;
    // Read with one call before the figures are taken.
    const QByteArray text = file.readAll();
    for (const QByteArray& line : text.split('\n')) {
        // mid(6) drops the six characters of the field name and colon before the number.
        if (line.startsWith("rchar:")) counts.read = line.mid(6).trimmed().toLongLong();
        if (line.startsWith("wchar:")) counts.written = line.mid(6).trimmed().toLongLong();
    }
    return counts;
}

// rchar and wchar count every byte this process moves, so a 600 KiB file must be read at least
// once but less than twice per load and per save. The save must also write it once, while a load
// writes under a page.
TEST_F(SettingsStoreTest, LoadReadsTheFileOnceAndSaveReadsAndWritesItOnce) {
    if (ProcessIo().read < 0) GTEST_SKIP() << "no /proc/self/io";
    constexpr qsizetype kSize = 600 * 1024;
    ASSERT_TRUE(QDir().mkpath(KeyFolder()));
    ASSERT_TRUE(WriteBytes(KeyFile(), PaddedKeyText(kSize)));

    Settings settings;
    const IoCounts beforeLoad = ProcessIo();
    ASSERT_TRUE(LoadSettings(store_, kKey, settings));
    const IoCounts afterLoad = ProcessIo();
    EXPECT_EQ(settings.ShakeValue, 12);
    const long long loadRead = afterLoad.read - beforeLoad.read;
    EXPECT_GE(loadRead, kSize);
    EXPECT_LT(loadRead, 2 * kSize) << "the file was read more than once";
    EXPECT_LT(afterLoad.written - beforeLoad.written, 4096) << "loading wrote the file";

    const IoCounts beforeSave = ProcessIo();
    ASSERT_TRUE(SaveSettings(store_, kKey, Settings{1, 13, 1}));
    const IoCounts afterSave = ProcessIo();
    const long long saveRead = afterSave.read - beforeSave.read;
    const long long saveWritten = afterSave.written - beforeSave.written;
    EXPECT_GE(saveRead, kSize);
    EXPECT_LT(saveRead, 2 * kSize) << "the file was read more than once";
    EXPECT_GE(saveWritten, kSize);
    EXPECT_LT(saveWritten, 2 * kSize) << "the file was written more than once";

    ASSERT_TRUE(LoadSettings(store_, kKey, settings));
    EXPECT_EQ(settings.ShakeValue, 13);
}

struct SizeCase {
    qsizetype size;
    bool readable;
};

// The size limit sits at exactly 1 MiB. A file of 1 MiB loads and saves, while one byte more makes
// both fail and leaves the file untouched.
TEST_F(SettingsStoreTest, KeyFileOverOneMebibyteIsUnreadable) {
    constexpr qsizetype kMiB = 1024 * 1024;
    for (const SizeCase c : {SizeCase{kMiB - 1, true}, SizeCase{kMiB, true},
                             SizeCase{kMiB + 1, false}, SizeCase{50 * kMiB, false}}) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(QDir().mkpath(KeyFolder()));
        const QByteArray text = PaddedKeyText(c.size);
        ASSERT_EQ(text.size(), c.size);
        ASSERT_TRUE(WriteBytes(KeyFile(), text));

        Settings settings{7, 8, 9};
        EXPECT_EQ(LoadSettings(store_, kKey, settings), c.readable);
        // 12 is the ShakeValue that PaddedKeyText writes, and 8 is the value the caller passed in,
        // which a refused load keeps.
        EXPECT_EQ(settings.ShakeValue, c.readable ? 12 : 8);
        EXPECT_EQ(SaveSettings(store_, kKey, Settings{1, 3, 1}), c.readable);
        if (!c.readable) {
            EXPECT_EQ(ReadBytes(KeyFile()), text) << "a refused file was changed";
        }
    }
}

// Pairs a key with the path below the root it must map to, or with nullptr where no path may be
// given.
struct PathCase {
    const char* key;
    const char* relativePath;  // nullptr: not a usable key
};

// A leading Software part, in any case, is dropped when more parts follow; other keys keep all
// their parts, and the last part gets .reg. Empty keys, . or .. parts, empty parts from a doubled
// or trailing backslash, and a slash inside a part give no path, and an empty root gives none
// either.
TEST(RegFileKeyStorePath, MapsKeysBelowSoftwareToFiles) {
    const std::array cases{
        PathCase{"Software\\Quorvane Software\\TVK\\Settings",
                 "Quorvane Software/TVK/Settings.reg"},
        PathCase{"software\\Maker\\App", "Maker/App.reg"},
        PathCase{"Other\\Key", "Other/Key.reg"},
        PathCase{"Software", "Software.reg"},
        PathCase{"", nullptr},
        PathCase{"Software\\..\\x", nullptr},
        PathCase{"Software\\.\\x", nullptr},
        PathCase{"Software\\\\x", nullptr},
        PathCase{"Software\\x\\", nullptr},
        PathCase{"Software\\a/b", nullptr},
    };
    for (const PathCase& c : cases) {
        const auto path = RegFileKeyStore::FilePathForKey("/root", c.key);
        if (c.relativePath) {
            ASSERT_TRUE(path.has_value()) << c.key;
            EXPECT_EQ(*path, QString("/root/") + c.relativePath) << c.key;
        } else {
            EXPECT_FALSE(path.has_value()) << c.key;
        }
    }
    EXPECT_FALSE(RegFileKeyStore::FilePathForKey("", "Software\\x").has_value());
}

}  // namespace
}  // namespace tessary
