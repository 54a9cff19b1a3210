// Output that does not reach its file is a failure the tools report: a full
// device, and a disk that fills up half-way through (a file-size limit with
// its signal ignored stands in for one).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/tool_run.h"

namespace tessary::tools_test {
namespace {

struct Output {
    const char* name;
    std::string command;  // bash; TOOL stands for the guarded tool
    const char* reason;   // what the system said
};

void PrintTo(const Output& output, std::ostream* out) {
    *out << output.name;
}

// A few actions of seed 7: a few kilobytes of states.
const std::string kScript = "seed 7\npress 28 1\npress 29 1\npress 30 1\nundo\nundo\n";

class FailedOutput : public ::testing::TestWithParam<Output> {};

TEST_P(FailedOutput, EndsWithStatusOneAndAMessage) {
    const TempFolder folder;
    const std::string script = folder.Write("s.txt", kScript);
    const std::string out = folder.Path() + "/out";
    for (const std::string& arguments :
         {Replay() + " " + script, Solve() + " --json --seed 7 --best-positions 2000",
          Solve() + " --best-positions 2000 " + script,
          Solve() + " --stats 2 --best-positions 100"}) {
        std::string command = GetParam().command;
        command.replace(command.find("TOOL"), 4, Guarded(arguments));
        const size_t at = command.find("OUT");
        if (at != std::string::npos) command.replace(at, 3, out);
        const ToolRun run = Bash(command);
        EXPECT_EQ(run.Status, 1) << arguments << "\n" << run.Output;
        EXPECT_NE(run.Output.find(std::string("cannot write the output: ") + GetParam().reason),
                  std::string::npos)
            << arguments << "\n"
            << run.Output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, FailedOutput,
    ::testing::Values(Output{"FullDevice", "TOOL > /dev/full", "No space left on device"},
                      // bash counts the limit in kilobytes: 24 bytes are left for the tool.
                      Output{"DiskFillsUp",
                             "trap '' XFSZ; ulimit -f 1; head -c 1000 /dev/zero > OUT; TOOL >> OUT",
                             "File too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolOutput, AWholeOutputUnderTheLimitStillSucceeds) {
    const TempFolder folder;
    const std::string script = folder.Write("s.txt", kScript);
    const std::string out = folder.Path() + "/out";
    const ToolRun run =
        Bash("trap '' XFSZ; ulimit -f 100; " + Guarded(Replay() + " " + script) + " > " + out);
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_TRUE(run.Output.empty()) << run.Output;
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
}  // namespace tessary::tools_test
