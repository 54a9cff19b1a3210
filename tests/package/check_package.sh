#!/usr/bin/env bash
# Checks of the Debian package that build_package.sh made:
#   check_package.sh <case> <source> <package tree> <work> <version> [<build>]
# Cases: contents, tools, apt, off_tree, again. Exit 77: a tool the case
# needs is not installed.
set -uo pipefail
case_name=$1 source_dir=$2 tree=$3 work=$4 version=$5 build=${6:-}
root=$work/root
app_id=com.quorvane.Tessary
sizes=(16 22 24 32 48 64 128 256)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_eq() {  # what, actual, expected
  [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"
}
need() {
  local missing=()
  for tool in "$@"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  if ((${#missing[@]})); then
    echo "not installed: ${missing[*]}"
    exit 77
  fi
}
the_deb() {
  local debs=("$work"/out/tessary_*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "no package in $work/out" >&2; exit 1; }
  echo "${debs[0]}"
}
# The value of a key in the desktop entry's main group.
desktop_value() {
  sed -n '/^\[Desktop Entry\]$/,/^\[/p' "$1" | sed -n "s/^$2=//p"
}

# What lands where below the prefix, as the menus and packagers expect it.
expected_files() {  # prefix-relative bin dir, program dir
  echo "$1/tessary"
  for f in tessary tvkhelp tvk.hlp; do echo "$2/$f"; done
  echo "share/applications/$app_id.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  for n in "${sizes[@]}"; do echo "share/icons/hicolor/${n}x$n/apps/$app_id.png"; done
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  echo "share/man/man6/tessary.6.gz"
  echo "share/man/man6/tvkhelp.6.gz"
  echo "share/doc/tessary/copyright"
  echo "share/doc/tessary/changelog.gz"
}

case_contents() {
  need dpkg-deb dpkg file gzip dpkg-parsechangelog
  local deb
  deb=$(the_deb)

  expect_eq "file name" "$(basename "$deb")" "tessary_${version}_$(dpkg --print-architecture).deb"
  expect_eq Package "$(dpkg-deb -f "$deb" Package)" tessary
  expect_eq Version "$(dpkg-deb -f "$deb" Version)" "$version"
  expect_eq Section "$(dpkg-deb -f "$deb" Section)" games
  expect_eq Architecture "$(dpkg-deb -f "$deb" Architecture)" "$(dpkg --print-architecture)"
  [[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "no Maintainer"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  for pkg in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
             fonts-ipafont-gothic fonts-ipafont-mincho libc6 libstdc++6; do
    grep -qx "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $(dpkg-deb -f "$deb" Depends)"
  done

  # Exactly the expected files and links, all below /usr.
  local listed expected
  listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort)
  expected=$(expected_files games lib/games/tessary | sort)
  if [[ "$listed" != "$expected" ]]; then
    fail "package contents differ from the layout:"
    diff <(echo "$expected") <(echo "$listed") >&2
  fi
  while read -r owner mode path; do
    [[ $owner == root/root ]] || fail "$path is owned by $owner"
    [[ $mode == d* && $mode != drwxr-xr-x ]] && fail "folder $path has mode $mode"
  done < <(dpkg-deb -c "$deb" | awk '{print $2, $1, $6}')

  local usr=$root/usr program=$root/usr/lib/games/tessary
  expect_eq "link" "$(readlink "$usr/games/tessary")" ../lib/games/tessary/tessary
  expect_eq "link leads to" "$(readlink -f "$usr/games/tessary")" "$(readlink -f "$program/tessary")"
  for exe in tessary tvkhelp; do
    local what
    what=$(file -b "$program/$exe")
    [[ $what == ELF* && $what == *", stripped"* ]] || fail "$exe is not a stripped program: $what"
    [[ -x "$program/$exe" ]] || fail "$exe is not executable"
  done
  cmp -s "$program/tvk.hlp" "$source_dir/app/tvk.hlp" || fail "tvk.hlp differs from the shipped one"

  # Icons: our own pictures, each at the size its folder names.
  for n in "${sizes[@]}"; do
    local icon=$usr/share/icons/hicolor/${n}x$n/apps/$app_id.png
    cmp -s "$icon" "$source_dir/assets/icons/tessary-$n.png" || fail "$icon is not tessary-$n.png"
    [[ $(file -b "$icon") == "PNG image data, $n x $n,"* ]] || fail "$icon: $(file -b "$icon")"
  done
  local svg=$usr/share/icons/hicolor/scalable/apps/$app_id.svg
  cmp -s "$svg" "$source_dir/assets/icons/tessary.svg" || fail "$svg is not tessary.svg"

  # The menu entry starts the program on the search path, by name.
  local desktop=$usr/share/applications/$app_id.desktop
  expect_eq Exec "$(desktop_value "$desktop" Exec)" tessary
  expect_eq Icon "$(desktop_value "$desktop" Icon)" "$app_id"
  expect_eq StartupWMClass "$(desktop_value "$desktop" StartupWMClass)" tessary
  [[ -n "$(desktop_value "$desktop" Keywords)" ]] || fail "no Keywords"
  [[ -n "$(desktop_value "$desktop" 'Keywords\[ja\]')" ]] || fail "no Japanese Keywords"
  [[ -x "$usr/games/$(desktop_value "$desktop" Exec)" ]] || fail "Exec names no program in /usr/games"

  # Metainfo: this release, the licence, the screenshot, the menu entry.
  local meta=$usr/share/metainfo/$app_id.metainfo.xml
  grep -q "<id>$app_id</id>" "$meta" || fail "metainfo id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$meta" ||
    fail "metainfo launchable"
  grep -q "<project_license>GPL-3.0-or-later</project_license>" "$meta" || fail "metainfo licence"
  grep -q "<image[^>]*>https://[^<]*\.png</image>" "$meta" || fail "metainfo screenshot"
  local release
  release=$(grep -o '<release version="[^"]*"' "$meta" | head -1 | sed 's/.*="//; s/"$//')
  expect_eq "metainfo release" "$release" "$version"

  # Changelog and manual pages: compressed without name or time stamp.
  local doc=$usr/share/doc/tessary
  for gz in "$doc/changelog.gz" "$usr/share/man/man6/tessary.6.gz" "$usr/share/man/man6/tvkhelp.6.gz"; do
    gzip -t "$gz" || fail "$gz is not gzip"
    [[ $(od -An -tx1 -j4 -N4 "$gz" | tr -d ' ') == 00000000 ]] || fail "$gz has a time stamp"
  done
  local parsed log
  log=$(mktemp)
  zcat "$doc/changelog.gz" >"$log"
  parsed=$(dpkg-parsechangelog -l "$log" -S Version 2>"$log.err")
  expect_eq "changelog version" "$parsed" "$version"
  dpkg-parsechangelog -l "$log" -S Timestamp >/dev/null 2>>"$log.err"
  [[ -s "$log.err" ]] && fail "changelog: $(cat "$log.err")"
  rm -f "$log" "$log.err"
  grep -q "^License: GPL-3+" "$doc/copyright" || fail "copyright names no GPL-3+"
}

case_tools() {
  need lintian appstreamcli desktop-file-validate man
  local deb out
  deb=$(the_deb)
  out=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) ||
    fail "lintian:"$'\n'"$out"
  echo "lintian: ${out:-no tags}"
  out=$(appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
    fail "appstreamcli:"$'\n'"$out"
  out=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)
  [[ $? -eq 0 && -z "$out" ]] || fail "desktop-file-validate:"$'\n'"$out"
  for page in tessary tvkhelp; do
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
          man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
    [[ -z "$out" ]] || fail "man $page:"$'\n'"$out"
  done
}

case_apt() {
  need apt-get
  local deb out
  deb=$(the_deb)
  # Resolves the declared dependencies against what the system has and its
  # archives offer, without installing.
  out=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1)
  local rc=$?
  echo "$out"
  [[ $rc -eq 0 ]] || fail "apt-get would not install the package"
  grep -q "^Inst tessary " <<<"$out" || grep -q "tessary is already the newest" <<<"$out" ||
    fail "apt-get plans no install of tessary"
}

case_off_tree() {
  # The tree was configured with TESSARY_TESTS=OFF: no test tool was looked
  # for, nothing but the game was built. (The game itself may use the xcb
  # headers where they are installed, for its dialogs' title bars; the
  # tests' own look-ups of them must not run.)
  grep -qx "TESSARY_TESTS:BOOL=OFF" "$tree/CMakeCache.txt" || fail "TESSARY_TESTS is not OFF"
  for entry in GTest_DIR GTEST_INCLUDE_DIR benchmark_DIR X11_X11_INCLUDE_PATH E2E_XCB_LIBRARY PACKAGE_XCB_LIBRARY; do
    grep -q "^$entry:" "$tree/CMakeCache.txt" && fail "the cache holds $entry: it was looked for"
  done
  [[ -e "$tree/CTestTestfile.cmake" ]] && fail "the tree has tests"
  local built
  built=$(cd "$tree/bin" && ls | sort | tr '\n' ' ')
  # The picture converter makes the game's resources while it is built.
  expect_eq "built programs" "$built" "tessary tessary_rawart tvk.hlp tvkhelp "

  # Installed under a prefix chosen only now, with a blank in its name.
  local prefix="$work/off prefix"
  rm -rf "$prefix"
  rm -f "$tree/install_manifest.txt"
  cmake --install "$tree" --prefix "$prefix" >/dev/null || { fail "cmake --install"; return; }
  local listed expected
  listed=$(sed "s|^$prefix/||" "$tree/install_manifest.txt" | sort)
  expected=$(expected_files games lib/games/tessary | sort)
  if [[ "$listed" != "$expected" ]]; then
    fail "install_manifest.txt differs from the layout:"
    diff <(echo "$expected") <(echo "$listed") >&2
  fi
  expect_eq "link leads to" "$(readlink -f "$prefix/games/tessary")" \
    "$(readlink -f "$prefix/lib/games/tessary/tessary")"
}

case_again() {
  local cache_before out
  cache_before=$(stat -c %Y "$tree/CMakeCache.txt" "$tree/build.ninja")
  unset MAKEFLAGS MFLAGS MAKELEVEL
  mkdir -p "$work/out-again"
  rm -f "$work"/out-again/*.deb
  out=$(make -C "$source_dir" deb BUILD="$build" DEB_OUT="$work/out-again" 2>&1)
  local rc=$?
  echo "$out"
  [[ $rc -eq 0 ]] || fail "make deb failed"
  grep -q -- "-- Configuring" <<<"$out" && fail "make deb configured again"
  grep -q "ninja: no work to do" <<<"$out" || fail "make deb rebuilt something"
  expect_eq "cache and build files" "$(stat -c %Y "$tree/CMakeCache.txt" "$tree/build.ninja")" \
    "$cache_before"
  compgen -G "$work/out-again/tessary_*.deb" >/dev/null || fail "no package from the second run"
}

case "$case_name" in
  contents | tools | apt | off_tree | again) "case_$case_name" ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "$case_name: ok"
