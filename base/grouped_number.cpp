#include "base/grouped_number.h"

namespace tessary {

std::string GroupedNumber(int64_t value) {
    // The magnitude as unsigned, so that the lowest value negates safely.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out += '-';
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += ',';
        out.append(digits, i, 3);
    }
    return out;
}

}  // namespace tessary
