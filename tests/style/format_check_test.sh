#!/usr/bin/env bash
# tools/check-format.sh against trees made for it:
#   format_check_test.sh <source tree>
set -euo pipefail
source_dir=$1
check=$source_dir/tools/check-format.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/format-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

good='int Twice(int value) {
    return value * 2;
}
'
# Each of these is off in one way: spacing, indentation, a line too long.
off_spacing='int  Twice(int value){return value*2;}
'
off_indent='namespace tessary {
struct Card {
int rank;
};
}  // namespace tessary
'
off_long="int Sum(int aaaaaaaaaaaaaaaaaaaa, int bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb, int cccccccccccccccccccccccccccccccc, int d);
"

make_tree() { # folder: the project's .clang-format, good files and files off
  mkdir -p "$1/engine" "$1/app" "$1/build"
  cp "$source_dir/.clang-format" "$1/"
  printf '%s' "$good" >"$1/engine/good.cpp"
  printf '%s' "$good" >"$1/app/good.h"
  printf '%s' "$off_spacing" >"$1/engine/spacing.cpp"
  printf '%s' "$off_indent" >"$1/app/indent.h"
  printf '%s' "$off_long" >"$1/long.cpp"
  # A build folder's files are not the project's.
  printf '%s' "$off_spacing" >"$1/build/generated.cpp"
}

# expect <case> <tree> <status> <listed...> -- <not listed...>
expect() {
  local name=$1 tree=$2 want=$3 status=0 out
  shift 3
  out=$("$check" "$tree" 2>&1) || status=$?
  [[ $status -eq $want ]] || fail "$name: status $status, wanted $want; output: $out"
  local listed=1 file
  for file in "$@"; do
    if [[ $file == -- ]]; then listed=0; continue; fi
    if grep -qxF "  $file" <<<"$out"; then
      [[ $listed -eq 1 ]] || fail "$name: $file listed but laid out well; output: $out"
    else
      [[ $listed -eq 0 ]] || fail "$name: $file not listed; output: $out"
    fi
  done
}

# A plain folder: every file that is off, however many, and no other.
make_tree "$work/plain"
expect "plain folder" "$work/plain" 1 engine/spacing.cpp app/indent.h long.cpp \
  -- engine/good.cpp app/good.h build/generated.cpp

# Mended, the same folder passes.
for file in engine/spacing.cpp app/indent.h long.cpp; do
  (cd "$work/plain" && clang-format -i "$file")
done
expect "mended folder" "$work/plain" 0 -- engine/spacing.cpp app/indent.h long.cpp

# A git checkout: tracked files only; a file off that git does not track is
# not the project's (yet).
make_tree "$work/checkout"
git -C "$work/checkout" init -q
git -C "$work/checkout" add .clang-format engine/good.cpp app/good.h app/indent.h
expect "git checkout" "$work/checkout" 1 app/indent.h \
  -- engine/spacing.cpp long.cpp engine/good.cpp build/generated.cpp

# Nothing off among the tracked files.
git -C "$work/checkout" rm -q --cached app/indent.h
expect "git checkout, tracked files well laid out" "$work/checkout" 0 -- app/indent.h

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all format check cases passed"
