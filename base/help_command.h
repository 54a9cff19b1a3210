#pragma once

namespace tessary {

// The help viewer's two entry points, by the numbers the viewer takes (and
// the help channel carries): the contents page and the topic search.
enum class HelpCommand : int {
    Contents = 3,
    Finder = 11,
};

}  // namespace tessary
