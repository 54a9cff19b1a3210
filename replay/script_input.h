#pragma once

// Reading a script from outside: one line at a time with bounds, so that an
// endless line or an endless stream stops with a message instead of taking
// all memory.

#include <cstddef>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>

namespace tessary {

// The longest line a script may have (a `deck` line is 212 bytes) and the
// most a whole script may hold.
inline constexpr size_t kMaxScriptLineBytes = 4096;
inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;

class ScriptLines {
  public:
    enum class Status { Line, End, LineTooLong, ScriptTooLarge };

    explicit ScriptLines(std::istream& in) : in_(in) {}

    // The next line without its end of line (a "\r\n" end counts as one);
    // End when the input ends, or one of the bounds when it was reached.
    Status Next(std::string& line);
    int LineNumber() const { return lineNumber_; }
    // Whether any byte was read at all.
    bool AnyInput() const { return total_ > 0; }

  private:
    std::istream& in_;
    size_t total_ = 0;
    int lineNumber_ = 0;
};

// The message for a bound that was reached.
std::string BoundMessage(ScriptLines::Status status);

// Opens a script file for reading. On failure returns the reason, naming
// the file: missing, a folder, or not readable.
std::optional<std::string> OpenScript(const std::string& path, std::ifstream& file);

}  // namespace tessary
