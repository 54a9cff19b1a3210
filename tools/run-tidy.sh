#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the project's own sources
# with the compile commands of a configured build tree, two files at a time:
#   tools/run-tidy.sh [build tree]           (default build; make tidy)
# Fails on any finding. TIDY_JOBS sets how many files run at once.
set -euo pipefail
tree=${1:-build}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The folders checked: the code without widgets. Each source that includes Qt
# Widgets takes clang-tidy 10-20 s, so the whole tree would take it about
# twenty minutes on two cores; these folders take under three.
folders=(${TIDY_FOLDERS:-base engine table/model replay storage})
# Files left out until their findings are mended, as paths from the top of the
# tree; take a file off this list to check it again.
left_out=(
)

[[ -f $tree/compile_commands.json ]] || {
  echo "run-tidy: no $tree/compile_commands.json; configure the tree first (make configure)" >&2
  exit 2
}
runner=$(command -v run-clang-tidy || command -v run-clang-tidy.py || true)
[[ -n $runner ]] || { echo "run-tidy: run-clang-tidy is missing (make deps)" >&2; exit 2; }

# Every source of those folders that the tree compiles, but those left out.
mapfile -t files < <(python3 - "$tree/compile_commands.json" "$source_dir" \
                       "${folders[*]}" "${left_out[*]}" <<'PY'
import json, os, sys
commands, top, folders, left_out = sys.argv[1], sys.argv[2], sys.argv[3].split(), sys.argv[4].split()
found = set()
for entry in json.load(open(commands)):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), top)
    if any(path.startswith(folder + "/") for folder in folders) and path not in left_out:
        found.add(path)
print("\n".join(sorted(found)))
PY
)
[[ ${#files[@]} -gt 0 ]] || { echo "run-tidy: no sources of ${folders[*]} in $tree" >&2; exit 2; }

echo "clang-tidy over ${#files[@]} files of ${folders[*]} ..."
# run-clang-tidy takes each file as a pattern; the exact paths, escaped.
patterns=()
for file in "${files[@]}"; do
  patterns+=("^$(printf '%s' "$source_dir/$file" | sed 's/[][().*+?^$|\\{}]/\\&/g')\$")
done
"$runner" -p "$tree" -j "${TIDY_JOBS:-2}" -quiet "${patterns[@]}"
