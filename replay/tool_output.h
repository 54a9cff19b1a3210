#pragma once

// The end of a tool's output: what was written must have reached its file
// or pipe, or the tool says so and fails, so that a script never takes a
// cut-off answer for a whole one.

#include <iosfwd>

namespace tessary {

// The exit status of a tool whose output could not be written.
inline constexpr int kOutputFailed = 1;

// Flushes `out`; true when everything written to it went through, else
// false with a message on `err`.
bool OutputWritten(std::ostream& out, std::ostream& err);

// Says on `err` that the output failed, with the system's reason `error`
// (an errno value) when there is one.
void SayOutputFailed(int error, std::ostream& err);

}  // namespace tessary
