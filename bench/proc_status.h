#pragma once

#include <cstdint>
#include <string_view>

namespace tessary::bench {

// One "VmXXX:" line of /proc/self/status in kibibytes, or -1 when the line
// is missing (not Linux, or a kernel without it).
int64_t ProcStatusKib(std::string_view field);

// Peak and current resident memory of this process.
inline int64_t PeakResidentKib() {
    return ProcStatusKib("VmHWM");
}
inline int64_t ResidentKib() {
    return ProcStatusKib("VmRSS");
}

// Bytes handed out by malloc and not yet freed, in kibibytes: what grows
// when objects leak, unlike the resident size, which also moves with the
// allocator's own bookkeeping and with pages first touched late.
int64_t HeapInUseKib();

}  // namespace tessary::bench
