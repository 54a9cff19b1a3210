#pragma once

// The end of a tool's output: what was written must have reached its file
// or pipe, or the tool says so and fails, so that a script never takes a
// cut-off answer for a whole one.

#include <functional>
#include <iosfwd>

namespace tessary {

// The exit status of a tool whose output could not be written.
inline constexpr int kOutputFailed = 1;

// The exit status of a tool whose memory ran out, the same as for input it
// cannot take.
inline constexpr int kOutOfMemory = 2;

// Runs a tool's `work` and gives its exit status; when memory runs out (a
// limit on the address space, say) it says so on `err` and gives
// kOutOfMemory instead of ending with an abort.
int WithinMemory(const std::function<int()>& work, std::ostream& err);

// Flushes `out`; true when everything written to it went through, else
// false with a message on `err`.
bool OutputWritten(std::ostream& out, std::ostream& err);

// Says on `err` that the output failed, with the system's reason `error`
// (an errno value) when there is one.
void SayOutputFailed(int error, std::ostream& err);

}  // namespace tessary
