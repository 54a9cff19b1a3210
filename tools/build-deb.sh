#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage, from a
# copy of the tree's files, the way Debian builds them:
#   tools/build-deb.sh <work folder> <output folder>
# In <work>: the upstream tarball tessary_<upstream>.orig.tar.xz, the
# unpacked source tessary-<upstream>/ and what dpkg-buildpackage makes
# (.dsc, .debian.tar.xz, .changes, .buildinfo, tessary_*.deb and
# tessary-dbgsym_*.deb); the two .deb files are copied to <output>.
#
# The source is the files git tracks, as they are in the working tree (or
# every file but build trees where there is no git). When it is the same as
# for the packages already in <work>, nothing is built again.
# SOURCE_DATE_EPOCH, which every date in the packages comes from, is the
# time of the last commit unless it is set already (without git,
# dpkg-buildpackage takes it from debian/changelog).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$1 out=$2
mkdir -p "$work" "$out"
work=$(cd "$work" && pwd)

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
tree=$work/tessary-$upstream
orig=$work/tessary_$upstream.orig.tar.xz

in_git=false
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  in_git=true
  if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
  fi
fi

# The source files, one a line, relative to the top of the tree.
list_files() {
  if $in_git; then
    git -C "$source_dir" ls-files -z | while IFS= read -r -d '' f; do
      [[ -f "$source_dir/$f" || -L "$source_dir/$f" ]] && printf '%s\0' "$f"
    done
  else
    (cd "$source_dir" && find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune \
       -o \( -type f -o -type l \) -printf '%P\0')
  fi
}

# A tar stream that depends on the files' names, contents and modes alone.
stable_tar() {  # folder, then tar's own options
  local dir=$1
  shift
  tar -C "$dir" --null --files-from=- --sort=name --mtime="@${SOURCE_DATE_EPOCH:-0}" \
      --owner=0 --group=0 --numeric-owner --format=gnu "$@" -cf -
}

files=$(mktemp)
trap 'rm -f "$files"' EXIT
list_files | sort -z >"$files"
fingerprint=$( (stable_tar "$source_dir" <"$files"; echo "${SOURCE_DATE_EPOCH:-}") | sha256sum | cut -d' ' -f1)
stamp=$work/.source-sha256
arch=$(dpkg --print-architecture)
debs=("$work/tessary_${version}_$arch.deb" "$work/tessary-dbgsym_${version}_$arch.deb")
if [[ -f $stamp && $(cat "$stamp") == "$fingerprint" && -f ${debs[0]} && -f ${debs[1]} ]]; then
  echo "The packages in $work are up to date."
else
  rm -f "$stamp"
  rm -rf "$tree" "$work"/tessary_* "$work"/tessary-dbgsym_*
  mkdir -p "$tree"
  stable_tar "$source_dir" <"$files" | tar -C "$tree" -xf -
  # The upstream tarball: the same files without debian/.
  (cd "$tree" && find . -path ./debian -prune -o \( -type f -o -type l \) -printf '%P\0') | sort -z |
    stable_tar "$tree" --transform "s|^|tessary-$upstream/|" | xz -T1 -6 >"$orig"

  # Parallel jobs as many as make was told, unless the caller chose.
  if [[ ${DEB_BUILD_OPTIONS:-} != *parallel=* ]]; then
    export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=${JOBS:-$(nproc)}"
  fi
  (cd "$tree" && dpkg-buildpackage -us -uc)
  echo "$fingerprint" >"$stamp"
fi
cp "${debs[@]}" "$out/"
echo "Built: ${debs[*]##*/} (and the source package in $work)"
