// --help and --version: the answer, the exit status, and the arguments that
// leave the program to start as usual.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace tessary {
namespace {

constexpr ProgramAbout kAbout{"prog", "9.8.7", "Usage: prog [x]\n"};

struct Answer {
    std::optional<int> Status;
    std::string Printed;
};

// Runs AnswerAboutOption on the arguments (the program's name first) with
// its output going to a scratch file.
Answer Ask(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);  // as main's argv ends
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    if (out == nullptr) return {};
    Answer answer;
    answer.Status = AnswerAboutOption({argv.data(), argv.size() - 1}, kAbout, out);
    std::rewind(out);
    char buffer[512];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        answer.Printed.append(buffer, got);
    std::fclose(out);
    return answer;
}

const std::string kVersionFirstLine = "prog 9.8.7\n";

struct Case {
    std::vector<std::string> Arguments;
    bool Answered;
    std::string Starts;  // what the output starts with, when answered
};

class AboutOption : public ::testing::TestWithParam<Case> {};

TEST_P(AboutOption, AnswersOnlyTheTwoOptions) {
    const Case& c = GetParam();
    const Answer answer = Ask(c.Arguments);
    if (!c.Answered) {
        EXPECT_FALSE(answer.Status.has_value());
        EXPECT_EQ(answer.Printed, "");
        return;
    }
    ASSERT_TRUE(answer.Status.has_value());
    EXPECT_EQ(*answer.Status, 0);
    EXPECT_EQ(answer.Printed.substr(0, c.Starts.size()), c.Starts) << answer.Printed;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, AboutOption,
    ::testing::Values(Case{{"prog"}, false, ""}, Case{{"prog", "file.hlp", "3"}, false, ""},
                      Case{{"prog", "-platform", "xcb"}, false, ""},
                      Case{{"prog", "--helpful"}, false, ""}, Case{{"prog", "-help"}, false, ""},
                      Case{{"prog", "--", "--version"}, false, ""},
                      Case{{"--version"}, false, ""},  // the program's own name is no option
                      Case{{"prog", "--help"}, true, "Usage: prog [x]\n"},
                      Case{{"prog", "--version"}, true, kVersionFirstLine},
                      Case{{"prog", "-platform", "xcb", "--version"}, true, kVersionFirstLine},
                      Case{{"prog", "--version", "--help"}, true, kVersionFirstLine},
                      Case{{"prog", "--help", "--version"}, true, "Usage: prog [x]\n"}));

TEST(AboutOption, HelpPrintsTheUsageWholeAndNothingElse) {
    EXPECT_EQ(Ask({"prog", "--help"}).Printed, "Usage: prog [x]\n");
}

TEST(AboutOption, VersionNamesTheLicence) {
    const std::string printed = Ask({"prog", "--version"}).Printed;
    EXPECT_NE(printed.find("GPL version 3 or later"), std::string::npos) << printed;
    EXPECT_EQ(printed.back(), '\n');
}

// An answer that cannot be written is a failure, not a silent success.
TEST(AboutOption, OutputThatCannotBeWrittenFails) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    std::string name = "prog", option = "--version";
    char* argv[] = {name.data(), option.data(), nullptr};
    EXPECT_EQ(AnswerAboutOption({argv, 2}, kAbout, full), 1);
    std::fclose(full);
}

// --clearable among the arguments, before any "--" that ends the options.
TEST(HasOption, FindsTheOptionOnlyWhereItIsGiven) {
    struct Case {
        std::vector<std::string> Arguments;
        bool Found;
    };
    for (const Case& c : std::vector<Case>{
             {{"prog"}, false},
             {{"prog", "--clearable"}, true},
             {{"prog", "-platform", "xcb", "--clearable"}, true},
             {{"prog", "--clearable", "-platform", "xcb"}, true},
             {{"prog", "--clearables"}, false},
             {{"prog", "-clearable"}, false},
             {{"prog", "--clearable=yes"}, false},
             {{"prog", "--", "--clearable"}, false},
             {{"--clearable"}, false},  // the program's own name is no option
         }) {
        std::vector<std::string> arguments = c.Arguments;
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        EXPECT_EQ(HasOption({argv.data(), argv.size() - 1}, "--clearable"), c.Found)
            << ::testing::PrintToString(c.Arguments);
    }
}

// The real programs answer with no display to connect to: Qt's X11 platform
// is asked for and there is no DISPLAY, so a program that started Qt first
// would end with an error instead.
struct ProgramCase {
    const char* Path;
    const char* Name;
};

class ProgramAnswers : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramAnswers, WithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const char* option : {"--version", "--help"}) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QString::fromUtf8(GetParam().Path), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(30000)) << option;
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(program.exitCode(), 0) << option << ": " << err.toStdString();
        EXPECT_EQ(err, QString()) << option;
        const QString expected =
            QString::fromUtf8(option) == "--version"
                ? QStringLiteral("%1 %2\n").arg(GetParam().Name, TESSARY_VERSION)
                : QStringLiteral("Usage: %1 ").arg(GetParam().Name);
        EXPECT_TRUE(out.startsWith(expected)) << option << ": " << out.toStdString();
    }
}

// The game's help names its one option of its own and says what it does.
TEST(ProgramAnswers, TheGamesHelpExplainsClearableDeals) {
    QProcess program;
    program.start(QStringLiteral(TESSARY_GAME), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("Usage: tessary [--clearable]")) << out.toStdString();
    for (const char* words :
         {"--clearable", "can be cleared", "with the cards", "as dealt", "find the way"}) {
        EXPECT_TRUE(out.contains(QString::fromUtf8(words))) << words << "\n" << out.toStdString();
    }
    // Each line fits a terminal of 80 columns.
    for (const QString& line : out.split('\n')) EXPECT_LE(line.size(), 79) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramAnswers,
                         ::testing::Values(ProgramCase{TESSARY_GAME, "tessary"},
                                           ProgramCase{TESSARY_VIEWER, "tvkhelp"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tessary
