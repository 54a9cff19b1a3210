#!/usr/bin/env bash
# Builds the Debian packages twice, each from its own clone of the last
# commit in a folder of another name and depth, and compares the .deb files
# byte for byte (make reproducible):
#   tools/check-reproducible.sh <work folder>
# Exit 0: the same bytes; 1: they differ (diffoscope, where installed, says
# where) or a build failed.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD)
echo "Building $commit twice."

clones=("$work/first/tessary" "$work/second/deeper/other-name")
for clone in "${clones[@]}"; do
  git clone --quiet --no-hardlinks "$source_dir" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
  # Each clone builds in its own tree with its own make deb.
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u SOURCE_DATE_EPOCH \
    make -C "$clone" deb DEB_OUT="$clone/out" >"$clone.log" 2>&1 ||
    { echo "the build in $clone failed; see $clone.log" >&2; exit 1; }
done

status=0
for first in "${clones[0]}"/out/*.deb; do
  name=$(basename "$first")
  second=${clones[1]}/out/$name
  if [[ ! -f $second ]]; then
    echo "DIFFERENT: $name was built only once" >&2
    status=1
  elif cmp -s "$first" "$second"; then
    echo "same: $name $(sha256sum "$first" | cut -d' ' -f1)"
  else
    echo "DIFFERENT: $name" >&2
    command -v diffoscope >/dev/null && diffoscope "$first" "$second" >&2
    status=1
  fi
done
exit $status
