#!/usr/bin/env bash
# Builds the Debian package with `make deb` and unpacks it for the checks:
#   build_package.sh <source> <build> <work>
# <build>/deb is the package's tree (the one `make deb` uses for
# BUILD=<build>); <work>/out receives the .deb, <work>/root its files.
set -euo pipefail
source_dir=$1 build=$2 work=$3

# Started by ctest under make: not a sub-make of that make.
unset MAKEFLAGS MFLAGS MAKELEVEL

rm -rf "$work/out" "$work/root"
mkdir -p "$work/out" "$work/root"
make -C "$source_dir" deb BUILD="$build" DEB_OUT="$work/out"

debs=("$work"/out/tessary_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "expected one package in $work/out, found: ${debs[*]}" >&2
  exit 1
fi
dpkg-deb -x "${debs[0]}" "$work/root"
echo "unpacked ${debs[0]} into $work/root"
