/*
 * Answers the --help and --version options and finds other options in argv. Both functions scan
 * the arguments after the program's name and stop at the span's end, a null entry or "--". The
 * first of the two options found prints its text and decides the exit status.
 */
#include "app/command_line.h"

namespace tessary {
namespace {

bool Write(std::FILE* out, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

}  // namespace

std::optional<int> AnswerAboutOption(std::span<char* const> arguments, const ProgramAbout& about,
                                     std::FILE* out) {
    // The null check also ends the scan when argv is passed with its terminating null pointer
    // counted in the span.
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != nullptr; ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") break;
        bool written = false;
        if (argument == "--help") {
            written = Write(out, about.Usage);
        } else if (argument == "--version") {
            written = Write(out, about.Name) && Write(out, " ") && Write(out, about.Version) &&
                      Write(out,
                            "\nCopyright (C) 2026 Quorvane Software\n"
                            "License GPLv3+: GNU GPL version 3 or later "
                            "<https://gnu.org/licenses/gpl.html>.\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n");
        } else {
            // Other arguments are skipped, so "-x --version" still answers the version.
            continue;
        }
        // A full disk or a closed output is an error, as for any output.
        written = (std::fflush(out) == 0) && written && !std::ferror(out);
        return written ? 0 : 1;
    }
    return std::nullopt;
}

bool HasOption(std::span<char* const> arguments, std::string_view option) {
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != nullptr; ++i) {
        const std::string_view argument = arguments[i];
        // An option after "--" is an operand, so "prog -- --help" gives false.
        if (argument == "--") return false;
        if (argument == option) return true;
    }
    return false;
}

}  // namespace tessary
