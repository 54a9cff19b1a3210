#!/usr/bin/env bash
# Checks that every C++ source and header of a tree is laid out as its
# .clang-format says, and lists the files that are not:
#   tools/check-format.sh [source tree]      (default: this checkout)
# In a git checkout the tracked *.cpp and *.h files are checked, elsewhere
# every such file below the tree except build folders (build, build-*, obj-*). `make format` mends
# what this finds.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing (make deps)" >&2; exit 2; }

files=()
if git -C "$root" rev-parse --show-toplevel 2>/dev/null | grep -qxF "$root"; then
  while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(git ls-files -z -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' file; do files+=("${file#./}"); done \
    < <(find . \( -path ./build -o -path './build-*' -o -path './obj-*' -o -name .git \) -prune -o \
             -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
if [[ ${#files[@]} -eq 0 ]]; then
  echo "check-format: no *.cpp or *.h files under $root" >&2
  exit 2
fi

# One clang-format for all the files (one each would take minutes); it names
# each file that is off in its messages, "<file>:<line>:<column>: error: ...".
status=0
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) || status=$?
mapfile -t off < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/\1/p' \
                     <<<"$report" | sort -u)
if [[ $status -ne 0 && ${#off[@]} -eq 0 ]]; then
  # clang-format failed for another reason: a file it cannot read, say.
  printf '%s\n' "$report" >&2
  exit 2
fi
if [[ ${#off[@]} -gt 0 ]]; then
  echo "Not laid out as .clang-format says (clang-format -i <file>, or make format):"
  printf '  %s\n' "${off[@]}"
  exit 1
fi
echo "${#files[@]} files checked, all laid out as .clang-format says"
