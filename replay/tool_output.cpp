#include "replay/tool_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace tessary {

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
