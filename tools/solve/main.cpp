// tessary-solve: what a position allows with every card known.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "replay/deal_stats.h"
#include "replay/replay_session.h"
#include "replay/script_input.h"
#include "replay/strict_number.h"
#include "replay/tool_output.h"

namespace {

// %BUDGET% is the only placeholder and is filled in by Usage.
const char* kUsage = R"(tessary-solve: solves a game of Tessary with every card known.

Usage:
  tessary-solve [--json] FILE            the position at the end of a replay
                                         script (see tessary-replay --help)
  tessary-solve [--json] --seed N        the fresh deal of the replay's `seed N`
  tessary-solve [--json] --deck C01 ...  the fresh deal of these 52 card codes,
                                         slot 0 first (as the replay's `deck`)
  tessary-solve --stats N [--jobs J]     solves the deals of seeds 1..N, J at once

Options:
  --best-positions N   positions the search for the best score may open
                       before it settles for the best line found (default
                       %BUDGET%; 0 leaves the best score and its line out)

Give one of FILE, --seed and --deck, or --stats (with --jobs and --fields
only there); each option at most once. Numbers are whole decimal numbers
with nothing around them.

It prints whether the field can still be cleared, whether a perfect game
(every card removed) can still be reached, the best final score and a line of
play that reaches it, as replay-script actions to append to the script. The
best score is that of a cleared game when the field can be cleared, otherwise
that of the game played on until no move is left. It is proven when no line
scores more; otherwise (the search ran out of positions) it is the score of
the best line found. With --best-positions 0 the best score is not searched:
the text leaves out its lines and the JSON gives null for best, line and
proven.

With --json it prints one line:
  {"clearable": true, "perfect": false, "best": 1230, "line": ["press 21 1", ...], "proven": true}

--stats prints the shares of deals that can be cleared and played perfect
with their 95 % intervals, the spread of the best scores and the solve
times, with a progress bar on standard error; --fields prints the same
figures as key=value lines. The figures are gathered deal by deal, so any
count of deals fits in memory: the best scores are exact, the times and
position counts at their median and 99th percentile within 0.6 % (their
maximum is exact).

Exit status: 0 when solved and the answer written, 1 when the output could
not be written (a full disk, a closed pipe), 2 for bad arguments, a script
that cannot be played (see tessary-replay --help for its bounds) or memory
that runs out. Each failure is named on standard error.
)";

// Replaces the placeholder with BestPositions from the limits given. Main passes the parsed
// request's limits, so a --best-positions given next to --help changes the number shown as the
// default.
std::string Usage(const tessary::solver::Limits& limits) {
    std::string text = kUsage;
    const std::string mark = "%BUDGET%";
    text.replace(text.find(mark), mark.size(), std::to_string(limits.BestPositions));
    return text;
}

// Writes the JSON by hand in a fixed key order. Without the best-score search, best, line and
// proven are all null.
std::string JsonLine(const tessary::solver::Solution& solution, bool withBest) {
    std::string text = R"({"clearable": )";
    text += solution.Clearable ? "true" : "false";
    text += R"(, "perfect": )";
    text += solution.Perfect ? "true" : "false";
    if (!withBest) return text + R"(, "best": null, "line": null, "proven": null})";
    text += R"(, "best": )" + std::to_string(solution.Best) + R"(, "line": [)";
    for (size_t i = 0; i < solution.Line.size(); ++i) {
        if (i > 0) text += ", ";
        text += '"' + solution.Line[i] + '"';
    }
    text += R"(], "proven": )";
    text += solution.BestProven ? "true" : "false";
    return text + "}";
}

// Prints the best score and its line only when that search was made. An unproven best is marked as
// the best line found.
void PrintText(const tessary::solver::Solution& solution, bool withBest, std::ostream& out) {
    out << "clearable: " << (solution.Clearable ? "yes" : "no") << "\n";
    out << "perfect: " << (solution.Perfect ? "yes" : "no") << "\n";
    if (!withBest) return;
    out << "best: " << solution.Best << (solution.BestProven ? "" : " (best line found)") << "\n";
    out << "line: " << solution.Line.size() << " actions\n";
    for (const std::string& action : solution.Line) out << action << "\n";
}

// Runs the --stats mode: every seed from 1 to count is solved, its verdict goes into the figures
// and the progress bar is updated, then the report goes to standard output.
int Stats(uint32_t count, bool fields, const tessary::solver::Limits& limits, int jobs) {
    // On a terminal each update redraws the same line with a carriage return; otherwise each
    // update goes on a line of its own.
    const bool bar = isatty(STDERR_FILENO) != 0;
    auto lastShown = std::chrono::steady_clock::now();
    auto progress = [&](uint64_t done) {
        const auto now = std::chrono::steady_clock::now();
        // Redraws at most every 200 ms, but the final update is always shown, so the bar ends
        // full.
        if (done != count && now - lastShown < std::chrono::milliseconds(200)) return;
        lastShown = now;
        const uint64_t width = 40;
        // count is at least 1 from the parser, so this never divides by zero. 25 of 100 done fills
        // 25·40/100 = 10 of the 40 places.
        const auto filled = static_cast<size_t>(done * width / count);
        std::fprintf(stderr, "%s[%s%s] %llu/%u", bar ? "\r" : "", std::string(filled, '#').c_str(),
                     std::string(width - filled, ' ').c_str(),
                     static_cast<unsigned long long>(done), count);
        if (!bar || done == count) std::fputc('\n', stderr);
        std::fflush(stderr);
    };
    tessary::DealFigures figures;
    tessary::SolveEachSeed(1, count, limits, jobs,
                           [&](const tessary::DealVerdict& verdict, uint64_t done) {
                               figures.Add(verdict);
                               progress(done);
                           });
    // A zero budget means the best score was not searched, so both printers leave it out.
    const bool withBest = limits.BestPositions > 0;
    if (fields) {
        tessary::PrintStatsFields(figures, withBest, std::cout);
    } else {
        tessary::PrintStats(figures, withBest, std::cout);
    }
    return tessary::OutputWritten(std::cout, std::cerr) ? 0 : tessary::kOutputFailed;
}

// What the command line asks for.
struct Request {
    bool Help = false;
    bool Json = false;
    bool Fields = false;
    std::optional<uint32_t> Seed;
    std::optional<std::vector<std::string>> Deck;
    std::optional<std::string> File;
    // The count of seeds to solve, starting at seed 1.
    std::optional<uint32_t> Stats;
    std::optional<int> Jobs;
    tessary::solver::Limits Limits;
};

// Reads the command line into `request`; on a problem returns its message.
std::optional<std::string> ParseArguments(int argc, char** argv, Request& request) {
    // -h and --help are recorded under one name, so giving both is reported as given twice. Only
    // options are tracked; a second file name is caught further down.
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" is not counted as an option and is taken as a file name.
        const bool option = arg.size() > 1 && arg[0] == '-';
        if (option && !seen.insert(arg == "-h" ? "--help" : arg).second) {
            return arg + " is given twice";
        }
        // The value after an option that takes one.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            request.Help = true;
        } else if (arg == "--json") {
            request.Json = true;
        } else if (arg == "--fields") {
            request.Fields = true;
        } else if (arg == "--seed") {
            const auto text = value();
            request.Seed =
                text ? tessary::ParseWhole<uint32_t>(*text, 0, UINT32_MAX) : std::nullopt;
            if (!request.Seed) return "--seed: a number from 0 to 4294967295 expected";
        } else if (arg == "--deck") {
            std::vector<std::string> codes;
            while (i + 1 < argc && argv[i + 1][0] != '-') codes.emplace_back(argv[++i]);
            if (codes.size() != tessary::kSlotCount) {
                return "--deck: 52 card codes expected, " + std::to_string(codes.size()) + " given";
            }
            for (const std::string& code : codes) {
                // Only the length and the absence of whitespace are checked here.
                if (code.size() != 3 || code.find_first_of(" \t\r\n") != std::string::npos) {
                    return "--deck: `" + code + "` is not a card code";
                }
            }
            request.Deck = std::move(codes);
        } else if (arg == "--stats") {
            const auto text = value();
            request.Stats =
                text ? tessary::ParseWhole<uint32_t>(*text, 1, UINT32_MAX) : std::nullopt;
            if (!request.Stats) return "--stats: a count of deals from 1 to 4294967295 expected";
        } else if (arg == "--jobs") {
            const auto text = value();
            // The bounds of 1 to 64 match the cap SolveSeeds applies.
            request.Jobs = text ? tessary::ParseWhole<int>(*text, 1, 64) : std::nullopt;
            if (!request.Jobs) return "--jobs: a number from 1 to 64 expected";
        } else if (arg == "--best-positions") {
            const auto text = value();
            const auto count =
                text ? tessary::ParseWhole<uint64_t>(*text, 0, UINT64_MAX) : std::nullopt;
            // 0 is accepted and turns the best-score search off.
            if (!count) return "--best-positions: a count of positions expected";
            request.Limits.BestPositions = *count;
        } else if (option) {
            return "unknown option `" + arg + "`";
        } else if (request.File) {
            return "one script at most: `" + *request.File + "` and `" + arg + "`";
        } else {
            request.File = arg;
        }
    }
    // A help request skips the checks below, so --help with any other arguments still prints the
    // usage.
    if (request.Help) return std::nullopt;
    // Counts the sources of a position; exactly one is needed unless --stats is given.
    const int positions = int{request.Seed.has_value()} + int{request.Deck.has_value()} +
                          int{request.File.has_value()};
    // --stats deals its own positions, so it refuses any position source and --json, but it is the
    // only mode that takes --jobs and --fields.
    if (request.Stats) {
        if (positions > 0 || request.Json) {
            return "--stats solves fresh deals of its own: it takes no FILE, --seed, --deck "
                   "or --json";
        }
        return std::nullopt;
    }
    if (request.Jobs || request.Fields) return "--jobs and --fields go with --stats only";
    if (positions == 0) return "nothing to solve: give FILE, --seed, --deck or --stats";
    if (positions > 1) return "one position at a time: FILE, --seed or --deck";
    return std::nullopt;
}

// Handles the remaining cases: a position is built by running a replay script, then it is solved
// and the answer printed.
int Main(int argc, char** argv) {
    Request request;
    if (const auto problem = ParseArguments(argc, argv, request)) {
        std::cerr << *problem << "; see --help\n";
        // Every argument problem exits with status 2.
        return 2;
    }
    if (request.Help) {
        std::cout << Usage(request.Limits);
        return tessary::OutputWritten(std::cout, std::cerr) ? 0 : tessary::kOutputFailed;
    }
    if (request.Stats) {
        // Without --jobs the deals are solved one at a time.
        return Stats(*request.Stats, request.Fields, request.Limits, request.Jobs.value_or(1));
    }
    tessary::ReplaySession session;
    std::ifstream file;
    std::istringstream given;
    // A seed or a deck becomes a one-line script for the same session, so it is dealt exactly as
    // the replay's `seed` or `deck` command deals it.
    if (request.File) {
        if (const auto problem = tessary::OpenScript(*request.File, file)) {
            std::cerr << *problem << "\n";
            return 2;
        }
    } else if (request.Seed) {
        given.str("seed " + std::to_string(*request.Seed) + "\n");
    } else {
        std::string deck = "deck";
        for (const std::string& code : *request.Deck) deck += " " + code;
        given.str(deck + "\n");
    }
    // Only one of the two streams has content: the opened file, or the text built from a seed or a
    // deck.
    std::istream& script = request.File ? static_cast<std::istream&>(file) : given;
    // Only the end of the script matters: its states are not worked out.
    if (session.Run(script, nullptr, std::cerr) != 0) return 2;
    // Solves from the state the session reached at the end of the script.
    const tessary::solver::Solution solution =
        tessary::solver::Solve(session.Table()->State(), request.Limits);
    const bool withBest = request.Limits.BestPositions > 0;
    if (request.Json) {
        std::cout << JsonLine(solution, withBest) << "\n";
    } else {
        PrintText(solution, withBest, std::cout);
    }
    // Output that cannot be written gives kOutputFailed instead of 0.
    return tessary::OutputWritten(std::cout, std::cerr) ? 0 : tessary::kOutputFailed;
}

}  // namespace

// Main runs inside tessary::WithinMemory, with standard error for its messages.
int main(int argc, char** argv) {
    return tessary::WithinMemory([&] { return Main(argc, argv); }, std::cerr);
}
