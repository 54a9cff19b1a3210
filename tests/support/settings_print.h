#pragma once

#include <ostream>

#include "base/player_options.h"

namespace tessary {

// Settings as a failed comparison shows them.
inline void PrintTo(const Settings& s, std::ostream* out) {
    *out << "{Shake " << s.Shake << ", ShakeValue " << s.ShakeValue << ", Action " << s.Action
         << "}";
}

}  // namespace tessary
