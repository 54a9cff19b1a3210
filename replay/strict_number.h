#pragma once

// Numbers as the tools take them from a script or the command line: the
// whole text is the number, written in decimal, with nothing before or after
// it ("12abc", " 3", "+3", "0x10" and "-5" for a count are all refused), and
// inside the range the caller names.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace tessary {

template <typename Whole>
std::optional<Whole> ParseWhole(std::string_view text, Whole least, Whole most) {
    Whole value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

// A finite decimal number from `least` to `most` ("1e3" and "12.5" are
// numbers; "nan", "inf" and "1e999" are not).
inline std::optional<double> ParseReal(std::string_view text, double least, double most) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value))
        return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace tessary
