// Golden replays: each script under scripts/ states, after an action, text
// that the JSON line printed for it must contain ("#= ..." lines).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/replay_session.h"

namespace tessary {
namespace {

// One "#= " line of a script. Its text must appear within the output line numbered action, and
// line is its own line number in the script, given in failure messages.
struct Expectation {
    int action;  // index of the JSON line: 0 is the deal
    std::string text;
    int line;
};

// The parameter is a script file name, which is joined to the directory in the REPLAY_SCRIPTS
// macro. That macro must be defined at build time.
class ReplayScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayScript, PrintsTheExpectedStates) {
    const std::string path = std::string(REPLAY_SCRIPTS) + "/" + GetParam();
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream script;
    std::vector<Expectation> expectations;
    std::string line;
    int action = -1;  // becomes 0 at the first action line, the deal comes first
    int lineNumber = 0;
    // The first action line moves action from -1 to 0 and then to 1. So the deal's line is 0 and
    // the first action's line is 1. An expectation written before any action keeps -1.
    bool dealtYet = false;
    while (std::getline(file, line)) {
        ++lineNumber;
        // The whole script goes to the session unchanged, comment and expectation lines included.
        script << line << "\n";
        // `rfind` at position 0 is a prefix test. The expectation is tied to the number of actions
        // counted so far, so it checks the state printed after the action just above it.
        if (line.rfind("#= ", 0) == 0) {
            expectations.push_back({action, line.substr(3), lineNumber});
            continue;
        }
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        // Setup commands print no line of their own, so they don't advance the count.
        if (command == "deck" || command == "seed" || command == "client" ||
            command == "settings") {
            continue;
        }
        if (!dealtYet) {
            dealtYet = true;
            action = 0;
        }
        // Every other command, unknown ones included, counts as one action and so as one output
        // line.
        ++action;
    }
    ReplaySession session;
    std::stringstream out;
    std::stringstream err;
    ASSERT_EQ(session.Run(script, out, err), 0) << err.str();
    std::vector<std::string> states;
    while (std::getline(out, line)) states.push_back(line);
    // The session must print one line per action plus one for the deal. For example, three action
    // lines give action == 3 and four lines. A script with no actions expects none.
    ASSERT_EQ(static_cast<int>(states.size()), action + 1);
    for (const Expectation& e : expectations) {
        // Catches an expectation placed before the first action, which would otherwise index
        // states with -1.
        ASSERT_GE(e.action, 0);
        EXPECT_NE(states[e.action].find(e.text), std::string::npos)
            << GetParam() << ":" << e.line << " expected " << e.text;
    }
}

// The lambda gives each case the file name up to its first dot, so "sweep_and_cover.txt" runs as
// "sweep_and_cover".
INSTANTIATE_TEST_SUITE_P(Scripts, ReplayScript,
                         ::testing::Values("king_from_discard_and_undo.txt", "sweep_and_cover.txt",
                                           "passes_and_markers.txt", "resize_follows.txt"),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });

// Writes input to a temporary file named after the process id, then runs REPLAY_TOOL through the
// shell with that file as stdin and stderr merged into stdout. It returns everything printed, and
// status receives pclose's raw result, which the tests only compare with 0.
std::string RunTool(const std::string& arguments, const std::string& input, int& status) {
    const std::filesystem::path scriptFile =
        std::filesystem::temp_directory_path() / ("replay-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream is flushed and closed at the end of this statement, before the shell
    // reads the file.
    std::ofstream(scriptFile) << input;
    const std::string command =
        std::string(REPLAY_TOOL) + " " + arguments + " < " + scriptFile.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    status = ::pclose(pipe);
    std::filesystem::remove(scriptFile);
    return output;
}

TEST(ReplayTool, HelpDescribesTheCommandsAndBadScriptsFail) {
    int status = 0;
    const std::string help = RunTool("--help", "", status);
    EXPECT_EQ(status, 0);
    for (const char* word : {"deck", "seed", "clearable", "press SLOT BUTTON", "dbl SLOT", "base",
                             "undo", "retry", "resize W H", "OnTable", "ClearMsg"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // A script with only setup and no action must make the tool fail.
    RunTool("", "deck C01 C02\n", status);
    EXPECT_NE(status, 0);
    RunTool("", "seed 4\nfly 3\n", status);
    EXPECT_NE(status, 0);
    const std::string ok = RunTool("", "seed 4\npress 60 1\npress 21 1\n", status);
    EXPECT_EQ(status, 0);
    // A seed and two presses give three lines: the deal plus one per action.
    EXPECT_EQ(std::count(ok.begin(), ok.end(), '\n'), 3);
}

}  // namespace
}  // namespace tessary
