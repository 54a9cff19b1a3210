#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace tessary {

// What a program says of itself for --help and --version.
struct ProgramAbout {
    std::string_view Name;     // "tessary"
    std::string_view Version;  // "1.0.9"
    std::string_view Usage;    // the --help text, lines ending in '\n'
};

// Answers --help and --version, the options every command-line program
// takes, before the program starts anything else (no display is needed):
// when an argument after the program's name is one of them (the first one
// given wins; "--" ends the options), prints the answer on `out` and gives
// the exit status: 0, or 1 when it could not be written. Otherwise nothing.
std::optional<int> AnswerAboutOption(std::span<char* const> arguments, const ProgramAbout& about,
                                     std::FILE* out);

// Whether `option` is one of the arguments after the program's name, before
// a "--" that ends the options.
bool HasOption(std::span<char* const> arguments, std::string_view option);

}  // namespace tessary
