// LoadSettings/SaveSettings against a scripted store, the value data parser,
// the option helpers and the player's default store location.

#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/key_store.h"
#include "settings/reg_file_text.h"
#include "settings/settings_store.h"
#include "tests/support/settings_print.h"

namespace tessary {
namespace {

// Records every call; fails where told to.
class ScriptedStore : public KeyStore {
  public:
    // Open and Commit report these results, so a test can send LoadSettings or SaveSettings down a
    // failure path by setting one of them to false.
    bool openSucceeds = true;
    bool commitSucceeds = true;
    // Set fails for this one value name and returns false before anything is stored.
    std::string failingSet;
    // Stored data by value name: Set fills it and Query reads from it, so a test can check a save
    // byte by byte or seed a load.
    std::map<std::string, ValueData> values;
    // Each call is appended in order with its argument, so a test can compare the whole sequence,
    // Close included.
    std::vector<std::string> calls;

    bool Open(const std::string& key) override {
        calls.push_back("Open " + key);
        return openSucceeds;
    }
    // An absent name and data longer than capacity both give nullopt, so the loader sees oversized
    // data the same way it sees a missing value.
    std::optional<ValueData> Query(const std::string& name, std::size_t capacity) override {
        calls.push_back("Query " + name);
        const auto it = values.find(name);
        if (it == values.end() || it->second.size() > capacity) return std::nullopt;
        return it->second;
    }
    // A failing name returns before the map is touched, so values only ever holds writes that
    // succeeded.
    bool Set(const std::string& name, std::span<const std::uint8_t> data) override {
        calls.push_back("Set " + name);
        if (name == failingSet) return false;
        values[name] = ValueData(data.begin(), data.end());
        return true;
    }
    bool Commit() override {
        calls.push_back("Commit");
        return commitSucceeds;
    }
    void Close() override { calls.push_back("Close"); }
};

// Open fails here, so LoadSettings must return false, must not Query, must leave the passed fields
// as they were and must still call Close.
TEST(LoadSettings, FailedOpenLeavesSettingsAlone) {
    ScriptedStore store;
    store.openSucceeds = false;
    store.values["Shake"] = {0, 0};
    // These are not the default values, so any overwrite by the loader would show.
    Settings settings{7, 8, 9};
    EXPECT_FALSE(LoadSettings(store, "K", settings));
    EXPECT_EQ(settings, (Settings{7, 8, 9}));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Open K", "Close"}));
}

// Shake is absent and gets default 1, ShakeValue bytes 34 12 are read low byte first as 0x1234,
// and the four-byte Action is too long, so it gets default 1. Loading never calls Set or Commit.
TEST(LoadSettings, ReadsThreeValuesInOrderAndAppliesDefaults) {
    ScriptedStore store;
    store.values["ShakeValue"] = {0x34, 0x12};
    store.values["Action"] = {0x00, 0x00, 0x00, 0x00};  // too long: missing
    Settings settings;
    EXPECT_TRUE(LoadSettings(store, "K", settings));
    EXPECT_EQ(settings, (Settings{1, 0x1234, 1}));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Open K", "Query Shake", "Query ShakeValue",
                                                     "Query Action", "Close"}));
}

// The single byte 0xC8 becomes 200 with no high byte, while empty data counts as missing, so
// ShakeValue falls back to its default 2.
TEST(LoadSettings, OneByteIsTheValueAndNoBytesIsMissing) {
    ScriptedStore store;
    store.values["Shake"] = {0xC8};
    store.values["ShakeValue"] = {};
    Settings settings;
    EXPECT_TRUE(LoadSettings(store, "K", settings));
    EXPECT_EQ(settings.Shake, 200);
    EXPECT_EQ(settings.ShakeValue, 2);
}

// Each field becomes two bytes, low byte first, so 5 is stored as 05 00. Commit runs only after
// all three Sets, and Close comes last.
TEST(SaveSettings, WritesInOrderLowByteFirst) {
    ScriptedStore store;
    EXPECT_TRUE(SaveSettings(store, "K", Settings{0, 5, 1}));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Open K", "Set Shake", "Set ShakeValue",
                                                     "Set Action", "Commit", "Close"}));
    EXPECT_EQ(store.values["Shake"], (ValueData{0x00, 0x00}));
    EXPECT_EQ(store.values["ShakeValue"], (ValueData{0x05, 0x00}));
    EXPECT_EQ(store.values["Action"], (ValueData{0x01, 0x00}));
}

// The Set of ShakeValue fails, so Action is never written and Commit is never called.
TEST(SaveSettings, StopsAtTheFirstFailedWriteAndCommitsNothing) {
    ScriptedStore store;
    store.failingSet = "ShakeValue";
    EXPECT_FALSE(SaveSettings(store, "K", Settings{0, 5, 1}));
    // Closing without Commit drops the value set before the failure.
    EXPECT_EQ(store.calls,
              (std::vector<std::string>{"Open K", "Set Shake", "Set ShakeValue", "Close"}));
}

// Every Set succeeds but Commit reports false, and SaveSettings passes that on as a failed save
// after still calling Close.
TEST(SaveSettings, FailedCommitIsAFailedSave) {
    ScriptedStore store;
    store.commitSucceeds = false;
    EXPECT_FALSE(SaveSettings(store, "K", Settings{0, 5, 1}));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Open K", "Set Shake", "Set ShakeValue",
                                                     "Set Action", "Commit", "Close"}));
}

// Open fails, so no Set or Commit follows, only Close.
TEST(SaveSettings, FailedOpenWritesNothing) {
    ScriptedStore store;
    store.openSucceeds = false;
    EXPECT_FALSE(SaveSettings(store, "K", Settings{0, 5, 1}));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"Open K", "Close"}));
}

// One value-data text and what it should parse to; nullopt marks text the parser must reject.
struct DataCase {
    const char* text;
    std::optional<ValueData> expected;
};

// Accepted: a hex prefix in any case, spaces around bytes, an empty hex list, hex(n) with a hex
// type digit that is dropped from the result, and eight-digit dword stored low byte first.
// Rejected: non-hex digits, three-digit bytes, empty items, a bad type digit, a missing colon, an
// empty or nine-digit dword, quoted strings, a lone dash and empty text.
TEST(ParseRegValueData, ReadsTheBinaryForms) {
    const std::vector<DataCase> cases{
        {"hex:01,00", ValueData{0x01, 0x00}},
        {"HEX:Ff,0A", ValueData{0xFF, 0x0A}},
        {"hex: 1 , 2 ", ValueData{0x01, 0x02}},
        {"hex:", ValueData{}},
        {"hex(3):0a,00", ValueData{0x0A, 0x00}},
        {"hex(b):07", ValueData{0x07}},
        {"hex(0):", ValueData{}},
        {"dword:0000002a", ValueData{0x2A, 0, 0, 0}},
        {"dword:12345678", ValueData{0x78, 0x56, 0x34, 0x12}},
        {"hex:zz", std::nullopt},
        {"hex:100", std::nullopt},
        {"hex:01,,02", std::nullopt},
        {"hex(x):01", std::nullopt},
        {"hex(3)01", std::nullopt},
        {"dword:", std::nullopt},
        {"dword:123456789", std::nullopt},
        {"\"text\"", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming c.text labels each failure with the input that caused it.
    for (const DataCase& c : cases) {
        EXPECT_EQ(ParseRegValueData(c.text), c.expected) << c.text;
    }
}

// A quote and a backslash in a value name are each escaped with a backslash when written, and
// reading gives back the same name. A prefix of that name, or the same name under another key,
// finds nothing.
TEST(RegFileText, NamesWithQuotesAndBackslashesRoundTrip) {
    RegFileText text = RegFileText::ForNewKey("HKEY_CURRENT_USER\\K");
    const std::array<std::uint8_t, 1> data{9};
    text.SetBinaryValue("HKEY_CURRENT_USER\\K", "a\"b\\c", data);
    EXPECT_EQ(text.Lines().back(), "\"a\\\"b\\\\c\"=hex:09");
    const RegFileText reread = RegFileText::FromBytes(text.ToBytes());
    EXPECT_EQ(reread.Value("HKEY_CURRENT_USER\\K", "a\"b\\c"), (ValueData{9}));
    EXPECT_FALSE(reread.Value("HKEY_CURRENT_USER\\K", "a\"b").has_value());
    EXPECT_FALSE(reread.Value("HKEY_CURRENT_USER\\Other", "a\"b\\c").has_value());
}

// A file whose text, after its byte order mark, begins with a second mark
// (as a fuzzer made it): the mark is text and is written back, so the file
// is read back in the same encoding with the value set in it.
TEST(RegFileText, ATextThatBeginsWithAByteOrderMarkKeepsItWhenWritten) {
    const QString key =
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings");
    for (const QByteArray& bytes :
         {QByteArray("\xff\xfe\xff\xfe\0\0\0\0\0\0\0\0", 12),
          QByteArray("\xef\xbb\xbf\xef\xbb\xbf\n", 7), QByteArray("\xfe\xff\xfe\xff\0\n", 6)}) {
        // The same SetBinaryValue and byte round trip is run for each of three starting texts, and
        // the hex dump labels any failing case.
        RegFileText text = RegFileText::FromBytes(bytes);
        const std::array<std::uint8_t, 2> value{12, 1};
        text.SetBinaryValue(key, QStringLiteral("ShakeValue"), value);
        EXPECT_EQ(RegFileText::FromBytes(text.ToBytes()).Value(key, QStringLiteral("ShakeValue")),
                  ValueData(value.begin(), value.end()))
            << bytes.toHex().toStdString();
    }
}

// Of the tried values, only 1 turns an option on. ClampShakeValue lifts anything below 1 to 1 and
// caps anything above 200 at 200, so INT16_MIN gives 1 and 201 gives 200.
TEST(OptionHelpers, OnlyOneIsOnAndTheAmplitudeStaysInRange) {
    EXPECT_TRUE(IsOptionOn(1));
    for (const int16_t off : {0, -1, 2, 5, 256}) EXPECT_FALSE(IsOptionOn(off)) << off;

    const std::vector<std::pair<int16_t, int16_t>> clamp{
        {INT16_MIN, 1}, {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {200, 200}, {201, 200}, {INT16_MAX, 200}};
    for (const auto& [value, expected] : clamp) {
        EXPECT_EQ(ClampShakeValue(value), expected) << value;
        // 8 twips per step must stay within 16 bits.
        EXPECT_LE(8 * ClampShakeValue(value), INT16_MAX);
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null QByteArray unsets the variable for the test. An empty but non-null one would set it
    // to an empty value instead.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // The old value is put back only if the variable was set before; otherwise it is removed, so a
    // variable that was absent stays absent.
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    // The name is kept as a pointer, not copied, so it must outlive this object; the string
    // literals used here do.
    const char* name_;
    // Needed because old_ alone cannot tell an unset variable from one set to an empty value.
    bool had_;
    QByteArray old_;
};

// The key has no hive part; each store maps it to a file below its own root.
const std::string kKey = "Software\\Quorvane Software\\TVK\\Settings";

// With XDG_CONFIG_HOME set, SaveSettings without an explicit store writes the key file under it,
// one folder per key part after Software. LoadSettings then reads the same file back.
TEST(DefaultStore, LivesInXdgConfigHome) {
    QTemporaryDir dir;
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_TRUE(SaveSettings(kKey, Settings{0, 9, 0}));
    QFile file(dir.path() + "/Quorvane Software/TVK/Settings.reg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"ShakeValue\"=hex:09,00"));
    Settings settings;
    EXPECT_TRUE(LoadSettings(kKey, settings));
    EXPECT_EQ(settings.ShakeValue, 9);
}

// With XDG_CONFIG_HOME unset, HOME/.config becomes the root, and even a load creates the key file
// there.
TEST(DefaultStore, FallsBackToDotConfigInHome) {
    QTemporaryDir dir;
    ScopedEnv xdg("XDG_CONFIG_HOME", QByteArray());
    ScopedEnv home("HOME", dir.path().toUtf8());
    Settings settings;
    EXPECT_TRUE(LoadSettings(kKey, settings));
    EXPECT_TRUE(QFile::exists(dir.path() + "/.config/Quorvane Software/TVK/Settings.reg"));
}

}  // namespace
}  // namespace tessary
