// tessary-replay: the game without a window, driven by a script.
#include <cstring>
#include <fstream>
#include <iostream>

#include "tools/replay/replay_session.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << tessary::ReplayUsage();
        return 0;
    }
    tessary::ReplaySession session;
    if (argc > 1) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "cannot open " << argv[1] << "\n";
            return 2;
        }
        return session.Run(file, std::cout, std::cerr);
    }
    return session.Run(std::cin, std::cout, std::cerr);
}
