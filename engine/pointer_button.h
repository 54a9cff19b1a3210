#pragma once

#include <cstdint>

namespace tessary {

// The pointer button of a press on the table. The numbers are those the
// replay scripts write: 1 primary, 2 secondary, 3 any other button.
enum class PointerButton : int16_t {
    Primary = 1,
    Secondary = 2,
    Other = 3,
};

}  // namespace tessary
