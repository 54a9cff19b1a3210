#!/usr/bin/env bash
# Builds the Debian packages with `make deb` (dpkg-buildpackage) and unpacks
# them for the checks:
#   build_package.sh <source> <build> <work>
# <build>/deb is where `make deb` builds for BUILD=<build>; <work>/out
# receives the two .deb files, <work>/root the game's files and
# <work>/dbgsym-root those of its debug symbols.
set -euo pipefail
source_dir=$1 build=$2 work=$3

# Started by ctest under make: not a sub-make of that make.
unset MAKEFLAGS MFLAGS MAKELEVEL

rm -rf "$work/out" "$work/root" "$work/dbgsym-root"
mkdir -p "$work/out" "$work/root" "$work/dbgsym-root"
make -C "$source_dir" deb BUILD="$build" DEB_OUT="$work/out"

debs=("$work"/out/tessary_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "expected one package in $work/out, found: ${debs[*]}" >&2
  exit 1
fi
dpkg-deb -x "${debs[0]}" "$work/root"
echo "unpacked ${debs[0]} into $work/root"
dbgsym=("$work"/out/tessary-dbgsym_*.deb)
if [[ ${#dbgsym[@]} -ne 1 || ! -f ${dbgsym[0]} ]]; then
  echo "expected one debug symbol package in $work/out, found: ${dbgsym[*]}" >&2
  exit 1
fi
dpkg-deb -x "${dbgsym[0]}" "$work/dbgsym-root"
