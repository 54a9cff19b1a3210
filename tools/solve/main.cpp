// tessary-solve: what a position allows with every card known.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/replay_session.h"
#include "tools/solve/deal_stats.h"

namespace {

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
                       %BUDGET%; 0 leaves the best score out)

It prints whether the field can still be cleared, whether a perfect game
(every card removed) can still be reached, the best final score and a line of
play that reaches it, as replay-script actions to append to the script. The
best score is that of a cleared game when the field can be cleared, otherwise
that of the game played on until no move is left. It is proven when no line
scores more; otherwise (the search ran out of positions) it is the score of
the best line found.

With --json it prints one line:
  {"clearable": true, "perfect": false, "best": 1230, "line": ["press 21 1", ...], "proven": true}

--stats prints the shares of deals that can be cleared and played perfect
with their 95 % intervals, the spread of the best scores and the solve
times, with a progress bar on standard error; --fields prints the same
figures as key=value lines.

Exit status: 0 when solved, 2 for bad arguments or a script that cannot be
played.
)";

std::string Usage(const tessary::solver::Limits& limits) {
    std::string text = kUsage;
    const std::string mark = "%BUDGET%";
    text.replace(text.find(mark), mark.size(), std::to_string(limits.BestPositions));
    return text;
}

std::string JsonLine(const tessary::solver::Solution& solution) {
    std::string text = R"({"clearable": )";
    text += solution.Clearable ? "true" : "false";
    text += R"(, "perfect": )";
    text += solution.Perfect ? "true" : "false";
    text += R"(, "best": )" + std::to_string(solution.Best) + R"(, "line": [)";
    for (size_t i = 0; i < solution.Line.size(); ++i) {
        if (i > 0) text += ", ";
        text += '"' + solution.Line[i] + '"';
    }
    text += R"(], "proven": )";
    text += solution.BestProven ? "true" : "false";
    return text + "}";
}

void PrintText(const tessary::solver::Solution& solution, std::ostream& out) {
    out << "clearable: " << (solution.Clearable ? "yes" : "no") << "\n";
    out << "perfect: " << (solution.Perfect ? "yes" : "no") << "\n";
    out << "best: " << solution.Best << (solution.BestProven ? "" : " (best line found)") << "\n";
    out << "line: " << solution.Line.size() << " actions\n";
    for (const std::string& action : solution.Line) out << action << "\n";
}

int Stats(uint32_t count, bool fields, const tessary::solver::Limits& limits, int jobs) {
    const bool bar = isatty(STDERR_FILENO) != 0;
    auto lastShown = std::chrono::steady_clock::now();
    auto progress = [&](size_t done) {
        const auto now = std::chrono::steady_clock::now();
        if (done != count && now - lastShown < std::chrono::milliseconds(200)) return;
        lastShown = now;
        const size_t width = 40;
        const size_t filled = done * width / count;
        std::fprintf(stderr, "%s[%s%s] %zu/%u", bar ? "\r" : "", std::string(filled, '#').c_str(),
                     std::string(width - filled, ' ').c_str(), done, count);
        if (!bar || done == count) std::fputc('\n', stderr);
        std::fflush(stderr);
    };
    const auto verdicts = tessary::SolveSeeds(1, count, limits, jobs, progress);
    const bool withBest = limits.BestPositions > 0;
    if (fields) {
        tessary::PrintStatsFields(verdicts, withBest, std::cout);
    } else {
        tessary::PrintStats(verdicts, withBest, std::cout);
    }
    return 0;
}

// A whole number from `least` up to `most`.
bool ParseNumber(const char* text, uint64_t least, uint64_t most, uint64_t& value) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || text[0] == '-') return false;
    if (parsed < least || parsed > most) return false;
    value = parsed;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    bool fields = false;
    std::string script;
    std::string file;
    uint64_t stats = 0;
    uint64_t jobs = 1;
    tessary::solver::Limits limits;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage(limits);
            return 0;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--fields") {
            fields = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            script = std::string("seed ") + argv[++i] + "\n";
        } else if (arg == "--deck") {
            script = "deck";
            while (i + 1 < argc && argv[i + 1][0] != '-') script += std::string(" ") + argv[++i];
            script += "\n";
        } else if (arg == "--stats" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 1, 0xffffffffULL, stats)) {
                std::cerr << "--stats: a count of deals from 1 up expected\n";
                return 2;
            }
        } else if (arg == "--jobs" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 1, 64, jobs)) {
                std::cerr << "--jobs: a number from 1 to 64 expected\n";
                return 2;
            }
        } else if (arg == "--best-positions" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 0, UINT64_MAX, limits.BestPositions)) {
                std::cerr << "--best-positions: a count of positions expected\n";
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            std::cerr << "unknown argument `" << arg << "`; see --help\n";
            return 2;
        }
    }
    if (stats > 0)
        return Stats(static_cast<uint32_t>(stats), fields, limits, static_cast<int>(jobs));
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "cannot open " << file << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    if (script.empty()) {
        std::cerr << Usage(limits);
        return 2;
    }
    tessary::ReplaySession session;
    std::istringstream in(script);
    std::ostringstream states;
    if (session.Run(in, states, std::cerr) != 0) return 2;
    const tessary::solver::Solution solution =
        tessary::SolveFromHere(*session.CurrentGame(), *session.CurrentModel(), limits);
    if (json) {
        std::cout << JsonLine(solution) << "\n";
    } else {
        PrintText(solution, std::cout);
    }
    return 0;
}
