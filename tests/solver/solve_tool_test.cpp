// tessary-solve and the replay tool's hint, run as programs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "replay/deal_stats.h"
#include "tests/solver/solver_support.h"

namespace tessary {
namespace {

// Status stays -1 when the process did not exit normally.
struct ToolRun {
    std::string Output;
    int Status = -1;
};

// Runs a shell command line; standard error joins the output when asked.
ToolRun Shell(const std::string& command, bool withErrors = false) {
    // Standard error is either merged into the output or discarded.
    FILE* pipe = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    ToolRun run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ToolRun Solve(const std::string& arguments) {
    return Shell(std::string(SOLVE_TOOL) + " " + arguments);
}

// The name joins the process id and a per-process counter, so several files in one test, or in
// test processes running at the same time, do not clash. The file is removed when the object goes
// out of scope.
class TempFile {
  public:
    explicit TempFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("solve-" + std::to_string(::getpid()) + "-" + std::to_string(next_++) + ".txt")) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a tool reads it.
        std::ofstream(path_) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
    static inline int next_ = 0;
};

// The whole output must match: one object with its keys in a fixed order, line entries limited to
// the three action forms, an empty line allowed, and one trailing newline.
const std::regex kJsonLine(
    R"re(\{"clearable": (true|false), "perfect": (true|false), "best": -?[0-9]+, )re"
    R"re("line": \[("(press [0-9]+ [12]|dbl [0-9]+|base)"(, "(press [0-9]+ [12]|dbl [0-9]+|base)")*)?\], )re"
    R"re("proven": (true|false)\}\n)re");

TEST(SolveTool, JsonIsOneLineAndTheSameForASeedAndItsDeck) {
    const ToolRun bySeed = Solve("--json --seed 3 --best-positions 5000");
    ASSERT_EQ(bySeed.Status, 0);
    EXPECT_TRUE(std::regex_match(bySeed.Output, kJsonLine)) << bySeed.Output;
    std::string deck;
    // Each code is written with a leading space, so appending the string straight after "--deck"
    // keeps the codes separated.
    for (const CardCode& code : DealOfSeed(3).Deck) {
        deck += ' ';
        deck += code.view();
    }
    // Byte-equal output shows that the seed path and the deck path solve the same deal the same
    // way.
    const ToolRun byDeck = Solve("--json --best-positions 5000 --deck" + deck);
    ASSERT_EQ(byDeck.Status, 0);
    EXPECT_EQ(byDeck.Output, bySeed.Output);
}

TEST(SolveTool, TextNamesTheVerdictsTheScoreAndTheLine) {
    const ToolRun run = Solve("--seed 2 --best-positions 3000");
    ASSERT_EQ(run.Status, 0);
    const std::regex text(
        "clearable: no\nperfect: no\nbest: -?[0-9]+( \\(best line found\\))?\nline: ([0-9]+) "
        "actions\n((press [0-9]+ [12]|dbl [0-9]+|base)\n)+");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(run.Output, match, text)) << run.Output;
    const size_t lines =
        static_cast<size_t>(std::count(run.Output.begin(), run.Output.end(), '\n'));
    // Four header lines come before the actions, which are one per line. For example, 10 actions
    // make 14 newlines, and the stated count must be 14 - 4.
    EXPECT_EQ(std::stoul(match[2]), lines - 4);
}

TEST(SolveTool, AScriptIsSolvedWhereItEndsAndTheHintIsTheFirstAction) {
    const std::string script = "seed 5\nsettings 0 2 0\npress 28 1\npress 29 1\npress 30 1\n";
    const TempFile file(script);
    const ToolRun solved = Solve("--json --best-positions 5000 " + file.Path());
    ASSERT_EQ(solved.Status, 0);
    std::smatch first;
    ASSERT_TRUE(std::regex_search(solved.Output, first, std::regex(R"re("line": \["([^"]+)")re")))
        << solved.Output;
    const TempFile withHint(script + "hint\n");
    const ToolRun replay = Shell(std::string(REPLAY_TOOL) + " " + withHint.Path());
    ASSERT_EQ(replay.Status, 0);
    // The deal, three presses, then the hint instead of a state.
    const std::string last =
        replay.Output.substr(replay.Output.rfind('\n', replay.Output.size() - 2) + 1);
    EXPECT_EQ(last, R"({"hint":")" + first[1].str() + "\"}\n");
    EXPECT_EQ(std::count(replay.Output.begin(), replay.Output.end(), '\n'), 5);
}

TEST(SolveTool, AHintAfterTheEndIsNull) {
    // The deal of seed 2 cannot be cleared; after its line the game is over.
    const ToolRun solved = Solve("--best-positions 3000 --seed 2");
    ASSERT_EQ(solved.Status, 0);
    // 8 is the length of "actions\n", so `line` holds only the action lines.
    const std::string line = solved.Output.substr(solved.Output.find("actions\n") + 8);
    const TempFile script("seed 2\n" + line + "hint\n");
    const ToolRun replay = Shell(std::string(REPLAY_TOOL) + " " + script.Path());
    ASSERT_EQ(replay.Status, 0);
    EXPECT_NE(replay.Output.find("\"GameOver\":true"), std::string::npos);
    // `{"hint":null}` is 13 characters; with its newline it makes the last 14.
    EXPECT_EQ(replay.Output.substr(replay.Output.size() - 14), "{\"hint\":null}\n");
}

TEST(SolveTool, BadArgumentsAndScriptsEndWithStatusTwo) {
    // These cover a missing value, a short deck, a zero or non-numeric stats count, zero jobs, an
    // unknown flag, a missing file and a negative bound. Each must exit with status 2 and print a
    // message, with standard error merged in.
    for (const char* arguments :
         {"", "--seed", "--deck C01 C02", "--stats 0", "--stats x", "--jobs 0 --stats 3", "--fly",
          "/nonexistent/script.txt", "--best-positions -1 --seed 3"}) {
        const ToolRun run = Shell(std::string(SOLVE_TOOL) + " " + arguments, true);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_FALSE(run.Output.empty()) << arguments;
    }
    // An unknown command inside a script is also rejected with status 2, while --help exits with
    // 0.
    const TempFile unknown("seed 3\nfly 4\n");
    EXPECT_EQ(Shell(std::string(SOLVE_TOOL) + " " + unknown.Path()).Status, 2);
    EXPECT_EQ(Solve("--help").Status, 0);
}

TEST(SolveTool, StatsGiveSharesWithIntervalsAndTimes) {
    const ToolRun text =
        Shell(std::string(SOLVE_TOOL) + " --stats 6 --jobs 2 --best-positions 1000", true);
    // Standard error is merged in, so each expected part may come from either stream.
    ASSERT_EQ(text.Status, 0);
    for (const char* part : {"Deals: 6 (seeds 1 to 6)", "Clearable: ", " of 6 = ", "95 % interval",
                             "Perfect:   ", "Best score, all deals: median", "Solve time: median",
                             "99th percentile", "] 6/6"}) {
        EXPECT_NE(text.Output.find(part), std::string::npos) << part << "\n" << text.Output;
    }
    const ToolRun fields = Solve("--stats 6 --fields --best-positions 1000");
    ASSERT_EQ(fields.Status, 0);
    for (const char* key : {"solver_deals=6\n", "solver_clearable=", "solver_clearable_low_pct=",
                            "solver_perfect_high_pct=", "solver_best_median=",
                            "solver_time_p99_ms=", "solver_time_max_ms="}) {
        EXPECT_NE(fields.Output.find(key), std::string::npos) << key;
    }
}

TEST(DealStats, WilsonIntervals) {
    struct Case {
        size_t hits;
        size_t total;
        double low;
        double high;
    };
    // Expected bounds are given to four decimals, hence the 5e-4 tolerance. 10 of 10 mirrors 0 of
    // 10: 0.7225 = 1 - 0.2775.
    for (const Case& c : std::vector<Case>{{0, 10, 0.0, 0.2775},
                                           {5, 10, 0.2366, 0.7634},
                                           {50, 100, 0.4038, 0.5962},
                                           {10, 10, 0.7225, 1.0},
                                           {6660, 10000, 0.6567, 0.6752}}) {
        const Interval interval = ShareInterval(c.hits, c.total);
        EXPECT_NEAR(interval.Low, c.low, 5e-4) << c.hits << "/" << c.total;
        EXPECT_NEAR(interval.High, c.high, 5e-4) << c.hits << "/" << c.total;
    }
}

TEST(DealStats, VerdictsInSeedOrderWhateverTheJobs) {
    solver::Limits limits;
    limits.BestPositions = 500;
    // The same eight seeds are run with one job and with three. Results must come back in seed
    // order, 1 to 8, with equal verdicts and scores.
    const auto one = SolveSeeds(1, 8, limits, 1, {});
    const auto two = SolveSeeds(1, 8, limits, 3, {});
    ASSERT_EQ(one.size(), 8u);
    ASSERT_EQ(two.size(), 8u);
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].Seed, i + 1);
        EXPECT_EQ(two[i].Seed, i + 1);
        EXPECT_EQ(one[i].Clearable, two[i].Clearable);
        EXPECT_EQ(one[i].Perfect, two[i].Perfect);
        EXPECT_EQ(one[i].Best, two[i].Best);
    }
}

}  // namespace
}  // namespace tessary
