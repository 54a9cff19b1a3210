// A replay script, whatever it holds: played with every state printed, then
// the solver asked about the position it reached, within small limits.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "replay/replay_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tessary;
    solver::Limits limits;
    limits.MemoBytes = size_t{8} << 20;
    limits.BestPositions = 20'000;
    ReplaySession session;
    session.SetHintLimits(limits);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    if (session.Run(script, out, err) != 0 || session.Table() == nullptr) return 0;
    (void)solver::Solve(session.Table()->State(), limits);
    return 0;
}
