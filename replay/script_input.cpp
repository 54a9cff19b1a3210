/*
 * Reads a script through the stream's buffer one byte at a time and checks every byte against both
 * bounds. It also turns a failed open into a message that names the file. Next keeps a running
 * byte total and a line number across calls, so one ScriptLines object has to read the whole
 * script. BoundMessage words whichever bound Next reported.
 */
#include "replay/script_input.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <system_error>

namespace tessary {

ScriptLines::Status ScriptLines::Next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // The end is marked on the stream by hand because the bytes come straight from its
            // buffer, so a caller that tests the stream still sees the end.
            in_.setstate(std::ios::eofbit);
            if (!any) return Status::End;
            break;
        }
        any = true;
        // The newline counts toward the total too, so a script of 16 MiB of empty lines stops at
        // byte 16,777,217.
        if (++total_ > kMaxScriptBytes) return Status::ScriptTooLarge;
        if (c == '\n') break;
        // This is checked before the byte is appended, so a line of exactly 4096 bytes passes and
        // the 4097th byte gives LineTooLong. The line number still advances, so the refused line
        // can be named.
        if (line.size() == kMaxScriptLineBytes) {
            ++lineNumber_;
            return Status::LineTooLong;
        }
        line.push_back(static_cast<char>(c));
    }
    ++lineNumber_;
    // The '\r' is removed only after the length check, so 4096 bytes followed by "\r\n" is
    // refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Status::Line;
}

std::string BoundMessage(ScriptLines::Status status) {
    if (status == ScriptLines::Status::LineTooLong) {
        return "line longer than " + std::to_string(kMaxScriptLineBytes) +
               " bytes; nothing of the script is played";
    }
    return "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) +
           " MiB; nothing of it is played";
}

std::optional<std::string> OpenScript(const std::string& path, std::ifstream& file) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) return "cannot open " + path + ": " + error.message();
    if (std::filesystem::is_directory(status)) return path + " is a folder, not a script";
    file.open(path, std::ios::binary);
    if (!file) return "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace tessary
