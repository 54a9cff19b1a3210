#!/usr/bin/env bash
# Configures a build tree with CMake the first time, and later only when the
# options given differ from the ones it was last configured with:
#   tools/configure-tree.sh <tree> [cmake options...]
# Changes to the CMakeLists.txt files need no new configure step here; the
# build notices them and runs CMake itself.
set -euo pipefail
tree=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
stamp="$tree/.configure-options"
wanted=$(printf '%s\n' "$source_dir" "$@")
if [[ -f "$tree/build.ninja" && -f "$tree/CMakeCache.txt" && -f "$stamp" &&
      "$(cat "$stamp")" == "$wanted" ]]; then
  exit 0
fi
rm -f "$stamp"
cmake -S "$source_dir" -B "$tree" -G Ninja "$@"
printf '%s\n' "$wanted" > "$stamp"
