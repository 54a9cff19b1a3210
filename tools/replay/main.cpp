// tessary-replay: the game without a window, driven by a script.
#include <fstream>
#include <iostream>
#include <string_view>

#include "replay/replay_session.h"
#include "replay/script_input.h"
#include "replay/tool_output.h"

namespace {

// Takes no argument (standard input) or one script path. Usage errors and a script that cannot be
// opened give 2. Otherwise it returns the session's status, except that a successful run whose
// output failed to write returns kOutputFailed.
int Main(int argc, char** argv) {
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << tessary::ReplayUsage();
        return tessary::OutputWritten(std::cout, std::cerr) ? 0 : tessary::kOutputFailed;
    }
    if (argc > 2) {
        std::cerr << "one script at most; see --help\n";
        return 2;
    }
    // Any first argument starting with '-' other than the help flags is refused, so a script path
    // cannot begin with '-'.
    if (argc == 2 && argv[1][0] == '-') {
        std::cerr << "unknown option `" << argv[1] << "`; see --help\n";
        return 2;
    }
    tessary::ReplaySession session;
    std::ifstream file;
    if (argc == 2) {
        if (const auto problem = tessary::OpenScript(argv[1], file)) {
            std::cerr << *problem << "\n";
            return 2;
        }
    }
    const int status = session.Run(argc == 2 ? file : std::cin, std::cout, std::cerr);
    // Output is checked only after a successful run, so a script error keeps its status 2.
    if (status == 0 && !tessary::OutputWritten(std::cout, std::cerr)) {
        return tessary::kOutputFailed;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    return tessary::WithinMemory([&] { return Main(argc, argv); }, std::cerr);
}
