#!/usr/bin/env bash
# Installs what building the Debian package needs and nothing more: dpkg-dev,
# then the Build-Depends of debian/control that are not met (apt-get
# build-dep), through sudo when not root.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
"$source_dir/tools/install-deps.sh" dpkg-dev
cd "$source_dir"
dpkg-checkbuilddeps >/dev/null 2>&1 && exit 0
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get build-dep -y -qq --no-install-recommends ./
