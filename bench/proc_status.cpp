/*
 * Reports this process's memory for the benchmarks: named kibibyte fields are scanned from
 * /proc/self/status, and the heap in use comes from glibc's mallinfo2.
 */
#include "bench/proc_status.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tessary::bench {

int64_t ProcStatusKib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The name must be followed directly by a colon, so "VmHWM" never matches a longer field
        // sharing its start.
        if (line.size() <= field.size() || line.compare(0, field.size(), field) != 0 ||
            line[field.size()] != ':') {
            continue;
        }
        std::istringstream value(line.substr(field.size() + 1));
        int64_t kib = -1;
        value >> kib;
        return kib;
    }
    return -1;
}

int64_t HeapInUseKib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace tessary::bench
