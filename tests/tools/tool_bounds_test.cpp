// The tools end, and in bounded memory, whatever they are fed: window sizes
// no window has are refused before a card falls across them, endless lines
// and endless scripts stop at their bounds, and --stats keeps figures, not
// every deal.
#include <gtest/gtest.h>

#include "tests/tools/tool_run.h"

namespace tessary::tools_test {
namespace {

// Picks three cards and drops the pair 22 & 30 of seed 7: the pair falls to
// the bottom of the client area.
const std::string kDropOfSeed7 =
    "press 28 1\npress 29 1\npress 30 1\npress 22 1\npress 30 1\ndbl 30\n";

TEST(ToolBounds, AWindowSizeNoWindowHasIsRefusedBeforeTheCardsFall) {
    const TempFolder folder;
    for (const char* size :
         {"9885 3e9", "9885 2e9", "9885 1e18", "9885 -1e300", "3e9 7590", "9885 983025.5"}) {
        for (const std::string& how :
             {std::string("client ") + size + "\n" + kDropOfSeed7,
              kDropOfSeed7.substr(0, 11) + "resize " + size + "\n" + kDropOfSeed7.substr(11)}) {
            const std::string script = folder.Write("s.txt", "seed 7\n" + how);
            for (const std::string& tool : {Replay(), Solve()}) {
                const ToolRun run = Bash(Guarded(tool + " " + script + " > /dev/null"));
                EXPECT_EQ(run.Status, 2) << tool << "\n" << how << run.Output;
                EXPECT_NE(run.Output.find("is not a window size (0 to 983025 twips)"),
                          std::string::npos)
                    << tool << "\n"
                    << how << run.Output;
            }
        }
    }
}

TEST(ToolBounds, TheLargestWindowStillPlaysTheDropToTheEnd) {
    const TempFolder folder;
    const std::string script =
        folder.Write("s.txt", "seed 7\nclient 983025 983025\n" + kDropOfSeed7);
    const ToolRun run = Bash(Guarded(Replay() + " " + script));
    ASSERT_EQ(run.Status, 0) << run.Output;
    // The deal and six actions; the pair has gone, its field card with it.
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 7);
    const std::string last = run.Output.substr(run.Output.rfind("{\"Deck\""));
    EXPECT_NE(last.find("\"FieldCount\":27"), std::string::npos) << last.substr(0, 600);
}

struct EndlessInput {
    const char* name;
    std::string feeder;  // a bash command whose output the tool reads, or ""
    std::string script;  // the tool's argument
    const char* message;
};

void PrintTo(const EndlessInput& input, std::ostream* out) {
    *out << input.name;
}

class ToolStopsAtItsBound : public ::testing::TestWithParam<EndlessInput> {};

// Run in 1 GiB of address space: an input held whole would outgrow it.
TEST_P(ToolStopsAtItsBound, AndSaysSo) {
    for (const std::string& tool : {Replay(), Solve()}) {
        const EndlessInput& input = GetParam();
        const ToolRun run = Bash((input.feeder.empty() ? "" : input.feeder + " | ") +
                                 Guarded(tool + " " + input.script + " > /dev/null", 1L << 20));
        EXPECT_EQ(run.Status, 2) << tool << "\n" << run.Output;
        EXPECT_NE(run.Output.find(GetParam().message), std::string::npos) << tool << "\n"
                                                                          << run.Output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ToolStopsAtItsBound,
    ::testing::Values(EndlessInput{"Zeros", "", "/dev/zero", "line 1: line longer than 4096 bytes"},
                      EndlessInput{"EndlessLine", "yes seed | tr -d '\\n'", "/dev/stdin",
                                   "line 1: line longer than 4096 bytes"},
                      EndlessInput{"LongLineLater",
                                   "(echo seed 3; head -c 5000 /dev/zero | tr '\\0' x)",
                                   "/dev/stdin", "line 2: line longer than 4096 bytes"},
                      EndlessInput{"EndlessScript", "(echo seed 3; yes '# a remark')", "/dev/stdin",
                                   "the script is larger than 16 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script over a bound is refused before its first action, whatever
// comes first in it: nothing is played (a `hint` takes seconds), nothing is
// printed on standard output, and the problem is named.
TEST(ToolBounds, AScriptOverItsBoundIsRefusedBeforeItsFirstAction) {
    const TempFolder folder;
    std::string hints = "seed 5859\n";
    while (hints.size() <= (size_t{16} << 20)) hints += "hint\n";
    const std::string tooLong = "seed 5859\nhint\nhint\n# " + std::string(5000, 'x') + "\n";
    struct Refused {
        std::string Script;
        const char* Message;
    };
    for (const Refused& refused :
         {Refused{hints, "the script is larger than 16 MiB"},
          Refused{tooLong, "line 4: line longer than 4096 bytes"},
          Refused{"seed 5859\nhint\nhint\nbase\nfly\n", "unknown command `fly`"}}) {
        const std::string script = folder.Write("s.txt", refused.Script);
        for (const std::string& tool : {Replay(), Solve()}) {
            const ToolRun run = Bash(Guarded(tool + " " + script + " 2>/dev/null"));
            EXPECT_EQ(run.Status, 2) << tool << " " << refused.Message;
            EXPECT_EQ(run.Output, "") << tool << " " << refused.Message;
            const ToolRun said = Bash(Guarded(tool + " " + script + " > /dev/null"));
            EXPECT_NE(said.Output.find(refused.Message), std::string::npos) << tool << "\n"
                                                                            << said.Output;
        }
    }
}

// Out of memory (a limit on the address space), the tools say so and end
// with status 2, not with an abort.
TEST(ToolBounds, OutOfMemoryEndsWithAMessageAndStatusTwo) {
    const TempFolder folder;
    const std::string hint = folder.Write("hint.txt", "seed 5859\nhint\n");
    // The best score of a deal whose search remembers many positions, the
    // solver's next action there, and the best score of two deals solved
    // side by side in less memory.
    for (const std::string& command :
         {"--as=300000000 " + Solve() + " --seed 5859",
          "--as=300000000 " + Replay() + " " + hint + " > /dev/null",
          "--as=25000000 " + Solve() + " --stats 2 --jobs 2 > /dev/null"}) {
        const ToolRun run = Bash(Guarded("prlimit " + command));
        EXPECT_EQ(run.Status, 2) << command << "\n" << run.Output;
        EXPECT_NE(run.Output.find("out of memory"), std::string::npos) << command << "\n"
                                                                       << run.Output;
        EXPECT_EQ(run.Output.find("bad_alloc"), std::string::npos) << command << "\n" << run.Output;
    }
}

TEST(ToolBounds, TheReplayReadsStandardInputWithTheSameBounds) {
    const ToolRun run = Bash("yes seed | tr -d '\\n' | " + Guarded(Replay(), 1L << 20));
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("line longer than 4096 bytes"), std::string::npos) << run.Output;
}

// Every deal up to the last seed: far more than fit in memory one by one.
// The tool must be found at work (solving, showing its progress) when the
// guard stops it, not ended at once for want of memory.
TEST(ToolBounds, StatsOverEverySeedStartWithoutHoldingEveryDeal) {
    const ToolRun run = Bash("ulimit -v 3145728; timeout -s INT 5 " + Solve() +
                             " --stats 4294967295 --best-positions 0 --fields");
    EXPECT_EQ(run.Status, 124) << run.Output;
    EXPECT_EQ(run.Output.find("bad_alloc"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("/4294967295"), std::string::npos) << run.Output;
}

}  // namespace
}  // namespace tessary::tools_test
