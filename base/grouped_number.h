#pragma once

#include <cstdint>
#include <string>

namespace tessary {

// An integer as "#,##0": commas between groups of three digits, a minus sign
// before a negative number. The status line and the score table show points
// so.
std::string GroupedNumber(int64_t value);

}  // namespace tessary
