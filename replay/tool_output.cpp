/*
 * Wraps a tool's run and its final flush so that running out of memory or failing to write ends in
 * a message and an exit status. OutputWritten clears errno before flushing, so the reason
 * SayOutputFailed prints comes from this flush. A stream that had already failed also gives false
 * here.
 */
#include "replay/tool_output.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>

namespace tessary {

int WithinMemory(const std::function<int()>& work, std::ostream& err) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        // Whatever held the memory has been given back by now.
        err << "out of memory\n";
        return kOutOfMemory;
    }
}

bool OutputWritten(std::ostream& out, std::ostream& err) {
    errno = 0;
    out.flush();
    if (out) return true;
    SayOutputFailed(errno, err);
    return false;
}

void SayOutputFailed(int error, std::ostream& err) {
    err << "cannot write the output";
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
}

}  // namespace tessary
