// What the tools refuse, and how they say it: every number parsed whole,
// nothing left over, nothing given twice, each problem named.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/tool_run.h"

namespace tessary::tools_test {
namespace {

struct BadScript {
    const char* name;
    std::string script;
    const char* message;  // a part of what the tool must say
};

// Builds a `deck` line with the first `codes` card codes in suit order C, D, H, S and ranks 1 to
// 13, zero-padded to two digits: i = 0 gives " C01", i = 13 gives " D01", i = 51 gives " S13".
// With 52 codes every card appears once; past 52 the suits cycle again, so the codes repeat.
std::string DeckLine(int codes) {
    std::string line = "deck";
    for (int i = 0; i < codes; ++i) {
        // (i / 13) % 4 picks the suit block of thirteen and wraps after four blocks, so the index
        // into "CDHS" stays in range for any count.
        const char suit = "CDHS"[(i / 13) % 4];
        const int rank = i % 13 + 1;
        line += std::string(" ") + suit + (rank < 10 ? "0" : "") + std::to_string(rank);
    }
    return line;
}

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BadScript& bad, std::ostream* out) {
    *out << bad.name;
}

class ReplayRefuses : public ::testing::TestWithParam<BadScript> {};

// Each bad script is fed twice, once as a path argument and once redirected to standard input, and
// both readings must fail the same way with status 2 and a message that contains the expected
// text.
TEST_P(ReplayRefuses, WithStatusTwoAndTheProblemNamed) {
    const TempFolder folder;
    const std::string script = folder.Write("script.txt", GetParam().script);
    for (const std::string& how : {Replay() + " " + script, Replay() + " < " + script}) {
        const ToolRun run = Bash(Guarded(how));
        EXPECT_EQ(run.Status, 2) << how << "\n" << run.Output;
        EXPECT_NE(run.Output.find(GetParam().message), std::string::npos) << how << "\n"
                                                                          << run.Output;
    }
}

// The generator names each case after its `name` field, so every name must be unique and contain
// only letters, digits or underscores for gtest to accept it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ReplayRefuses,
    ::testing::Values(
        BadScript{"NegativeSeed", "seed -5\n", "seed: `-5` is not a number"},
        BadScript{"SeedWithLetters", "seed 12abc\n", "seed: `12abc` is not a number"},
        BadScript{"SeedTooLarge", "seed 4294967296\n", "is not a number from 0 to 4294967295"},
        BadScript{"SeedWithPlus", "seed +5\n", "seed: `+5`"},
        BadScript{"SeedTwoNumbers", "seed 4 5\n", "seed: 1 number expected, 2 given"},
        BadScript{"SeedTwice", "seed 4\nseed 5\n", "the deal is already given"},
        BadScript{"DeckAfterSeed", "seed 4\n" + DeckLine(52) + "\n", "the deal is already given"},
        BadScript{"FiftyThreeCodes", DeckLine(52) + " C01\n", "52 card codes expected, 53 given"},
        BadScript{"FiftyOneCodes", DeckLine(51) + "\n", "52 card codes expected, 51 given"},
        BadScript{"ClientTwice", "seed 4\nclient 9885 7590\nclient 9885 7590\n",
                  "the size is already given"},
        BadScript{"SettingsTwice", "seed 4\nsettings 1 2 1\nsettings 1 2 1\n",
                  "the options are already given"},
        BadScript{"SettingsOutOfRange", "seed 4\nsettings 1 70000 1\n", "`70000` is not a number"},
        BadScript{"SettingsExtra", "seed 4\nsettings 1 2 1 0\n", "3 numbers expected, 4 given"},
        BadScript{"PressExtra", "seed 4\npress 21 1 1\n", "press: 2 numbers expected, 3 given"},
        BadScript{"PressBadButton", "seed 4\npress 21 4\n", "`4` is not a button"},
        BadScript{"PressSlotWithLetters", "seed 4\npress 2x 1\n", "`2x` is not a slot number"},
        BadScript{"DoubleWithoutSlot", "seed 4\ndbl\n", "dbl: 1 number expected, 0 given"},
        BadScript{"BaseWithArgument", "seed 4\nbase 1\n", "base: 0 numbers expected, 1 given"},
        BadScript{"HintWithArgument", "seed 4\nhint now\n", "hint: 0 numbers expected"},
        BadScript{"SeedAfterAction", "seed 4\nundo\nseed 5\n", "belongs before the first action"},
        BadScript{"ClientTooHigh", "seed 4\nclient 9885 3e9\n", "`3e9` is not a window size"},
        BadScript{"ClientNegative", "seed 4\nclient -1 7590\n", "`-1` is not a window size"},
        BadScript{"ClientNotANumber", "seed 4\nclient nan 7590\n", "`nan` is not a window size"},
        BadScript{"ResizeInfinite", "seed 4\nresize 9885 inf\n", "`inf` is not a window size"},
        BadScript{"ResizeHuge", "seed 4\nresize 1e18 7590\n", "`1e18` is not a window size"},
        BadScript{"UnknownCommand", "seed 4\nfly 3\n", "unknown command `fly`"},
        BadScript{"EmptyScript", "", "the script is empty"},
        BadScript{"NoDeal", "# nothing but a remark\nclient 9885 7590\n",
                  "the script needs `deck` or `seed`"},
        BadScript{"ClearableTwice", "seed 4\nclearable\nclearable\n", "clearable: already given"},
        BadScript{"ClearableWithANumber", "seed 4\nclearable 1\n",
                  "clearable: 0 numbers expected, 1 given"},
        BadScript{"ClearableAfterDeck", DeckLine(52) + "\nclearable\n",
                  "clearable: needs `seed`, not `deck`"},
        BadScript{"DeckAfterClearable", "clearable\n" + DeckLine(52) + "\n",
                  "deck: `clearable` needs `seed`, not `deck`"},
        BadScript{"ClearableWithoutSeed", "clearable\n", "the script needs `seed` for `clearable`"},
        BadScript{"ClearableWithoutSeedBeforeAnAction", "clearable\nbase\n",
                  "the script needs `seed` for `clearable` first"},
        BadScript{"ClearableAfterAction", "seed 4\nbase\nclearable\n",
                  "belongs before the first action"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder, a missing file, a second script and an unknown option are each refused before any
// script is read, each with status 2 and its own message.
TEST(ReplayTool, NamesAFolderAndAMissingFileAndRefusesASecondFile) {
    const TempFolder folder;
    const std::string script = folder.Write("script.txt", "seed 4\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    for (const Case& c : {Case{folder.Path(), folder.Path() + " is a folder, not a script"},
                          Case{folder.Path() + "/missing.txt", "cannot open"},
                          Case{script + " " + script, "one script at most"},
                          Case{"--fly", "unknown option `--fly`"}}) {
        const ToolRun run = Bash(Guarded(Replay() + " " + c.arguments));
        EXPECT_EQ(run.Status, 2) << c.arguments << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << run.Output;
    }
}

// Each case must pass and print `states` lines: one line for the deal plus one for each action.
// `client` and `clearable` add no line, while `resize`, `press`, `dbl`, `base` and `new` each add
// one. An ignored off-table slot still counts, which gives 3 lines for seed, press 60 and dbl -3.
TEST(ReplayTool, TakesWhatTheStrictReadingStillAllows) {
    struct Case {
        const char* name;
        std::string script;
        long states;
    };
    for (const Case& c : std::vector<Case>{
             {"largest seed", "seed 4294967295\n", 1},
             {"tabs and a carriage return", "seed\t4\r\npress  21\t1\r\n", 2},
             {"a slot off the table is ignored", "seed 4\npress 60 1\ndbl -3\n", 3},
             {"the smallest and largest sizes", "seed 4\nclient 0 0\nresize 983025 983025\n", 2},
             {"sizes written as decimals", "seed 4\nresize 9885.5 1e4\n", 2},
             {"a full deck", DeckLine(52) + "\nbase\n", 2},
             {"clearable before its seed", "clearable\nseed 4\nnew\n", 2}}) {
        // Each case gets a folder of its own, so a script written for one case cannot be left
        // behind for the next.
        const TempFolder folder;
        const ToolRun run = Bash(Guarded(Replay() + " " + folder.Write("s.txt", c.script)));
        EXPECT_EQ(run.Status, 0) << c.name << "\n" << run.Output;
        // Counting '\n' counts the printed states, so an extra or missing line for any command
        // fails here.
        EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), c.states) << c.name;
    }
}

// The solver's counterpart of BadScript: a whole command line, passed through bash, and a part of
// the message it must print.
struct BadArguments {
    const char* name;
    std::string arguments;
    const char* message;
};

void PrintTo(const BadArguments& bad, std::ostream* out) {
    *out << bad.name;
}

class SolveRefuses : public ::testing::TestWithParam<BadArguments> {};

// The arguments go through bash unquoted, so the cases can use bash syntax: $'…' quoting puts a
// newline inside one argument, and <(…) hands the solver a script through a path.
TEST_P(SolveRefuses, WithStatusTwoAndTheProblemNamed) {
    const ToolRun run = Bash(Guarded(Solve() + " " + GetParam().arguments));
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find(GetParam().message), std::string::npos) << run.Output;
}

// Some cases check how options combine (--stats with --seed, --jobs without --stats) as well as
// how single values are read. The last case shows that the solver reads a script with the same
// window-size check as the replay.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SolveRefuses,
    ::testing::Values(
        BadArguments{"NegativeSeed", "--seed -5", "--seed: a number from 0 to 4294967295"},
        BadArguments{"SeedWithLetters", "--seed 12abc", "--seed: a number"},
        BadArguments{"NewlineInSeed", "--seed $'7\\nfly'", "--seed: a number"},
        BadArguments{"SeedTwice", "--seed 7 --seed 8", "--seed is given twice"},
        BadArguments{"SeedAndFile", "--seed 7 /etc/hostname", "one position at a time"},
        BadArguments{"TwoFiles", "/etc/hostname /etc/hosts", "one script at most"},
        BadArguments{"FiftyThreeCodes", "--deck " + DeckLine(52).substr(5) + " C01",
                     "--deck: 52 card codes expected, 53 given"},
        BadArguments{"NewlineInDeck", "--deck " + DeckLine(51).substr(5) + " $'S13\\nfly'",
                     "is not a card code"},
        BadArguments{"JsonTwice", "--json --json --seed 3", "--json is given twice"},
        BadArguments{"StatsWithSeed", "--stats 3 --seed 3", "--stats solves fresh deals"},
        BadArguments{"JobsWithoutStats", "--jobs 2 --seed 3", "go with --stats only"},
        BadArguments{"StatsTooMany", "--stats 4294967296", "--stats: a count of deals"},
        BadArguments{"PositionsNegative", "--best-positions -1 --seed 3",
                     "--best-positions: a count"},
        BadArguments{"Folder", "/tmp", "/tmp is a folder, not a script"},
        BadArguments{"EmptyFile", "/dev/null", "the script is empty"},
        BadArguments{"Nothing", "", "nothing to solve"},
        BadArguments{"ScriptWithAHugeWindow", "<(echo seed 7; echo client 9885 3e9)",
                     "`3e9` is not a window size"}),
    [](const auto& info) { return std::string(info.param.name); });

// With --best-positions 0 the best-score search does not run. The JSON output keeps the keys
// `best`, `line` and `proven` but sets them to null, the text output leaves those lines out, and
// --help explains the nulls.
TEST(SolveTool, WithoutTheBestSearchLeavesTheBestScoreOut) {
    const ToolRun json = Bash(Guarded(Solve() + " --json --seed 3 --best-positions 0"));
    ASSERT_EQ(json.Status, 0) << json.Output;
    // The whole output is compared, key order and spacing included, so any change to how the JSON
    // is laid out fails this check.
    EXPECT_EQ(json.Output,
              R"({"clearable": true, "perfect": true, "best": null, "line": null, "proven": null})"
              "\n");
    const ToolRun text = Bash(Guarded(Solve() + " --seed 3 --best-positions 0"));
    ASSERT_EQ(text.Status, 0) << text.Output;
    EXPECT_EQ(text.Output, "clearable: yes\nperfect: yes\n");
    const ToolRun help = Bash(Guarded(Solve() + " --help"));
    EXPECT_NE(help.Output.find("null for best, line and"), std::string::npos) << help.Output;
}

}  // namespace
}  // namespace tessary::tools_test
