#!/usr/bin/env bash
# Checks of the Debian packages that build_package.sh made:
#   check_package.sh <case> <source> <package tree> <work> <version> [<build>]
# <package tree> is where `make deb` ran dpkg-buildpackage; <version> is the
# upstream version, the Debian package's is read from debian/changelog.
# Cases: contents, tools, apt, off_tree, purge, again, and hardening (of the
# programs in <build>/bin, with no package needed). Exit 77: a tool the case
# needs is not installed.
set -uo pipefail
case_name=$1 source_dir=$2 tree=$3 work=$4 version=$5 build=${6:-}
root=$work/root
dbgsym_root=$work/dbgsym-root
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
the_deb() {  # [name pattern]
  local debs=("$work"/out/${1:-tessary_}*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "no package in $work/out" >&2; exit 1; }
  echo "${debs[0]}"
}
debian_version() {
  dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version
}
# The build tree dpkg-buildpackage configured (dh's obj-<triplet>).
package_obj_tree() {
  local trees=("$tree"/tessary-*/obj-*)
  [[ ${#trees[@]} -eq 1 && -d ${trees[0]} ]] || { echo "no build tree in $tree" >&2; exit 1; }
  echo "${trees[0]}"
}
# Whether a file holds a text, also where it is kept in UTF-16 as Qt keeps
# resource names and string literals: the NUL bytes are dropped first.
holds_text() {  # file, extended regular expression
  [[ $(tr -d '\0' <"$1" | grep -caE "$2") -gt 0 ]]
}
# A program built hardened: position independent, relocations read-only and
# bound at start, stack protection in its code.
expect_hardened() {  # program
  local elf=$1 dynamic
  [[ $(readelf -h "$elf") =~ Type:[[:space:]]*DYN ]] || fail "$elf is not position independent"
  dynamic=$(readelf -dW "$elf")
  grep -q "(FLAGS_1).*PIE" <<<"$dynamic" || fail "$elf is not a PIE"
  grep -Eq "\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW" <<<"$dynamic" ||
    fail "$elf does not bind at start (-z now)"
  [[ $(readelf -lW "$elf") == *GNU_RELRO* ]] || fail "$elf has no read-only relocations (-z relro)"
  [[ $(readelf -sW --dyn-syms "$elf") == *__stack_chk_fail* ]] || fail "$elf has no stack protector"
}
# The value of a key in the desktop entry's main group.
desktop_value() {
  desktop_group_value "$1" "Desktop Entry" "$2"
}
# The value of a key in one group of a desktop file.
desktop_group_value() {  # file group key
  awk -v group="[$2]" -v key="$3" '
    /^\[/ { inside = ($0 == group); next }
    inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$1"
}

# What lands where below the prefix, as the menus and packagers expect it.
expected_files() {  # package or install
  echo "games/tessary"
  for f in tessary tvkhelp tvk.hlp; do echo "lib/games/tessary/$f"; done
  echo "share/applications/$app_id.desktop"
  echo "share/applications/$app_id.Help.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  for n in "${sizes[@]}"; do echo "share/icons/hicolor/${n}x$n/apps/$app_id.png"; done
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  echo "share/man/man6/tessary.6.gz"
  echo "share/man/man6/tvkhelp.6.gz"
  echo "share/doc/tessary/copyright"
  if [[ $1 == package ]]; then
    echo "share/doc/tessary/changelog.Debian.gz"
    echo "share/doc/tessary/README.md.gz"
    echo "share/lintian/overrides/tessary"
  else
    echo "share/doc/tessary/README.md"
  fi
}

case_contents() {
  need dpkg-deb dpkg file gzip dpkg-parsechangelog readelf ar
  local deb arch debian
  deb=$(the_deb)
  arch=$(dpkg --print-architecture)
  debian=$(debian_version)
  # The Debian version is this upstream version with a Debian revision.
  expect_eq "upstream part of $debian" "${debian%-*}" "$version"
  [[ $debian == *-[0-9]* ]] || fail "the version $debian has no Debian revision"

  expect_eq "file name" "$(basename "$deb")" "tessary_${debian}_$arch.deb"
  expect_eq Package "$(dpkg-deb -f "$deb" Package)" tessary
  expect_eq Version "$(dpkg-deb -f "$deb" Version)" "$debian"
  expect_eq "members" "$(ar t "$deb" | tr '\n' ' ')" "debian-binary control.tar.xz data.tar.xz "
  expect_eq Section "$(dpkg-deb -f "$deb" Section)" games
  expect_eq Architecture "$(dpkg-deb -f "$deb" Architecture)" "$(dpkg --print-architecture)"
  [[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "no Maintainer"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  for pkg in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n \
             fonts-ipafont-gothic fonts-ipafont-mincho libc6 libstdc++6; do
    grep -qx "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $(dpkg-deb -f "$deb" Depends)"
  done

  # Exactly the expected files and links, all below /usr.
  local listed expected
  listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort)
  expected=$(expected_files package | sort)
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
  for exe in tessary tvkhelp; do expect_hardened "$program/$exe"; done

  # Built with the distribution's flags (dpkg-buildflags through dh), which
  # the project's hardening adds to and does not replace.
  local cache flags
  cache=$(package_obj_tree)/CMakeCache.txt
  flags=$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$cache")
  for flag in -g -O2 -ffile-prefix-map= -Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2; do
    [[ " $flags" == *" $flag"* ]] || fail "CMAKE_CXX_FLAGS lacks $flag: $flags"
  done
  grep -qx "CMAKE_BUILD_TYPE:STRING=None" "$cache" || fail "the package was built with a build type's own flags"
  grep -qx "TESSARY_SCORES_IN_USER_FOLDER:BOOL=ON" "$cache" ||
    fail "the package keeps scores in its program folder"

  # The debug symbols: one file for each program, by its build id.
  local dbgsym
  dbgsym=$(the_deb tessary-dbgsym_)
  expect_eq "dbgsym file name" "$(basename "$dbgsym")" "tessary-dbgsym_${debian}_$arch.deb"
  expect_eq "dbgsym Depends" "$(dpkg-deb -f "$dbgsym" Depends)" "tessary (= $debian)"
  for exe in tessary tvkhelp; do
    local id
    id=$(readelf -nW "$program/$exe" | sed -n 's/.*Build ID: *//p')
    [[ -n $id ]] || { fail "$exe has no build id"; continue; }
    local debug=$dbgsym_root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    [[ -f $debug ]] || { fail "no debug symbols for $exe (build id $id)"; continue; }
    [[ $(readelf -SW "$debug" 2>/dev/null) == *.debug_info* ]] || fail "$debug holds no debug information"
  done

  # The help viewer holds the program's icon but none of the card artwork.
  holds_text "$program/tessary" "spades\.png" || fail "the game holds no card artwork"
  holds_text "$program/tvkhelp" "spades\.png" && fail "the help viewer holds the card artwork"
  holds_text "$program/tvkhelp" "tessary-16\.png" || fail "the help viewer holds no icon"
  echo "sizes: tessary $(stat -c %s "$program/tessary"), tvkhelp $(stat -c %s "$program/tvkhelp") bytes"

  # --version and --help from the installed programs, with no display.
  for exe in tessary tvkhelp; do
    local out
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program/$exe" --version 2>&1) ||
      fail "$exe --version failed: $out"
    expect_eq "$exe --version" "$(head -1 <<<"$out")" "$exe $version"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program/$exe" --help 2>&1) ||
      fail "$exe --help failed: $out"
    [[ $out == "Usage: $exe "* ]] || fail "$exe --help: $out"
  done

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
  [[ -n "$(desktop_value "$desktop" 'Keywords[ja]')" ]] || fail "no Japanese Keywords"
  [[ -x "$usr/games/$(desktop_value "$desktop" Exec)" ]] || fail "Exec names no program in /usr/games"
  # Its one action starts the game dealing only games that can be cleared,
  # named in English and in Japanese.
  expect_eq Actions "$(desktop_value "$desktop" Actions)" "clearable;"
  local action="Desktop Action clearable"
  expect_eq "action Exec" "$(desktop_group_value "$desktop" "$action" Exec)" "tessary --clearable"
  [[ -n "$(desktop_group_value "$desktop" "$action" Name)" ]] || fail "the action has no Name"
  [[ -n "$(desktop_group_value "$desktop" "$action" 'Name[ja]')" ]] ||
    fail "the action has no Japanese Name"
  # The help viewer's own entry: hidden from the menu, matched to its
  # windows by their class, starting the installed viewer with its file.
  local help_entry=$usr/share/applications/$app_id.Help.desktop
  expect_eq "viewer Exec" "$(desktop_value "$help_entry" Exec)" \
    "/usr/lib/games/tessary/tvkhelp /usr/lib/games/tessary/tvk.hlp"
  expect_eq "viewer NoDisplay" "$(desktop_value "$help_entry" NoDisplay)" true
  expect_eq "viewer StartupWMClass" "$(desktop_value "$help_entry" StartupWMClass)" tvkhelp
  expect_eq "viewer Icon" "$(desktop_value "$help_entry" Icon)" "$app_id"
  # Each program names its entry as its desktop file name (Wayland's app id).
  holds_text "$program/tessary" "$app_id" || fail "the game names no desktop entry"
  holds_text "$program/tvkhelp" "$app_id\.Help" || fail "the viewer names no desktop entry"

  # Metainfo: this release, the licence, the screenshot, the menu entry.
  local meta=$usr/share/metainfo/$app_id.metainfo.xml
  grep -q "<id>$app_id</id>" "$meta" || fail "metainfo id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$meta" ||
    fail "metainfo launchable"
  grep -q "<project_license>GPL-3.0-or-later</project_license>" "$meta" || fail "metainfo licence"
  grep -q '<developer id="com.quorvane">' "$meta" || fail "metainfo names no developer id"
  grep -q "<developer_name>" "$meta" && fail "metainfo uses the deprecated developer_name"
  while IFS= read -r summary; do
    (($(LC_ALL=C.UTF-8 wc -m <<<"$summary") - 1 <= 35)) || fail "summary longer than 35: $summary"
  done < <(sed -n 's/.*<summary[^>]*>\(.*\)<\/summary>.*/\1/p' "$meta")
  # No address that leads nowhere, in any file of the package.
  local placeholder
  placeholder=$(grep -rIl "quorvane\.example" "$usr")
  [[ -z $placeholder ]] || fail "placeholder addresses in: $placeholder"
  local release
  release=$(grep -o '<release version="[^"]*"' "$meta" | head -1 | sed 's/.*="//; s/"$//')
  expect_eq "metainfo release" "$release" "$version"

  # Changelog and manual pages: compressed without name or time stamp.
  local doc=$usr/share/doc/tessary
  for gz in "$doc/changelog.Debian.gz" "$usr/share/man/man6/tessary.6.gz" "$usr/share/man/man6/tvkhelp.6.gz"; do
    gzip -t "$gz" || fail "$gz is not gzip"
    [[ $(od -An -tx1 -j4 -N4 "$gz" | tr -d ' ') == 00000000 ]] || fail "$gz has a time stamp"
  done
  local parsed log
  log=$(mktemp)
  zcat "$doc/changelog.Debian.gz" >"$log"
  parsed=$(dpkg-parsechangelog -l "$log" -S Version 2>"$log.err")
  expect_eq "changelog version" "$parsed" "$debian"
  dpkg-parsechangelog -l "$log" -S Timestamp >/dev/null 2>>"$log.err"
  [[ -s "$log.err" ]] && fail "changelog: $(cat "$log.err")"
  rm -f "$log" "$log.err"
  grep -q "^License: GPL-3+" "$doc/copyright" || fail "copyright names no GPL-3+"
  zcat "$doc/README.md.gz" | cmp -s - "$source_dir/README.md" || fail "README.md differs from the source's"
  # The manual page tells where this package keeps the score table.
  [[ $(zcat "$usr/share/man/man6/tessary.6.gz") == *"always kept in the player's own folder"* ]] ||
    fail "tessary(6) does not say the scores are kept in the player's folder"
}

case_tools() {
  need lintian appstreamcli desktop-file-validate man
  local changes out
  changes=("$tree"/tessary_*.changes)
  [[ ${#changes[@]} -eq 1 && -f ${changes[0]} ]] || { fail "no .changes in $tree"; return; }
  # The source package and both binary packages.
  grep -q "^Architecture: source " "${changes[0]}" || fail "the .changes holds no source package"
  out=$(lintian --fail-on error,warning --display-info "${changes[0]}" 2>&1) ||
    fail "lintian:"$'\n'"$out"
  echo "lintian: ${out:-no tags}"
  out=$(appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
    fail "appstreamcli:"$'\n'"$out"
  for entry in "$app_id" "$app_id.Help"; do
    out=$(desktop-file-validate "$root/usr/share/applications/$entry.desktop" 2>&1)
    [[ $? -eq 0 && -z "$out" ]] || fail "desktop-file-validate $entry:"$'\n'"$out"
  done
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
  local obj
  obj=$(package_obj_tree)
  grep -qx "TESSARY_TESTS:BOOL=OFF" "$obj/CMakeCache.txt" || fail "TESSARY_TESTS is not OFF"
  for entry in GTest_DIR GTEST_INCLUDE_DIR benchmark_DIR X11_X11_INCLUDE_PATH E2E_XCB_LIBRARY PACKAGE_XCB_LIBRARY; do
    grep -q "^$entry:" "$obj/CMakeCache.txt" && fail "the cache holds $entry: it was looked for"
  done
  [[ -e "$obj/CTestTestfile.cmake" ]] && fail "the tree has tests"
  local built
  built=$(cd "$obj/bin" && ls | sort | tr '\n' ' ')
  # The picture converter makes the game's resources while it is built.
  expect_eq "built programs" "$built" "tessary tessary_rawart tvk.hlp tvkhelp "

  # Installed under a prefix chosen only now, with a blank in its name.
  local prefix="$work/off prefix"
  rm -rf "$prefix"
  rm -f "$obj/install_manifest.txt"
  cmake --install "$obj" --prefix "$prefix" >/dev/null || { fail "cmake --install"; return; }
  local listed expected
  listed=$(sed "s|^$prefix/||" "$obj/install_manifest.txt" | sort)
  expected=$(expected_files install | sort)
  if [[ "$listed" != "$expected" ]]; then
    fail "install_manifest.txt differs from the layout:"
    diff <(echo "$expected") <(echo "$listed") >&2
  fi
  expect_eq "link leads to" "$(readlink -f "$prefix/games/tessary")" \
    "$(readlink -f "$prefix/lib/games/tessary/tessary")"
  # The manual page names the program folder below this prefix.
  local shown=${prefix//-/\\-}
  [[ $(zcat "$prefix/share/man/man6/tessary.6.gz") == *".I \"$shown/lib/games/tessary/\""* ]] ||
    fail "tessary(6) does not name $prefix/lib/games/tessary/"
  rm -rf "$prefix"
}

case_again() {
  local obj before out
  obj=$(package_obj_tree)
  before=$(stat -c '%i %Y' "$obj/CMakeCache.txt" "$obj/build.ninja" "$tree"/*.deb "$tree"/*.changes)
  unset MAKEFLAGS MFLAGS MAKELEVEL
  mkdir -p "$work/out-again"
  rm -f "$work"/out-again/*.deb
  out=$(make -C "$source_dir" deb BUILD="$build" DEB_OUT="$work/out-again" 2>&1)
  local rc=$?
  echo "$out"
  [[ $rc -eq 0 ]] || fail "make deb failed"
  grep -q -- "-- Configuring" <<<"$out" && fail "make deb configured again"
  grep -q "dpkg-buildpackage" <<<"$out" && fail "make deb built the packages again"
  grep -q "up to date" <<<"$out" || fail "make deb did not say the packages are up to date"
  expect_eq "build tree and packages" \
    "$(stat -c '%i %Y' "$obj/CMakeCache.txt" "$obj/build.ninja" "$tree"/*.deb "$tree"/*.changes)" \
    "$before"
  for deb in "$tree"/*.deb; do
    cmp -s "$deb" "$work/out-again/$(basename "$deb")" || fail "$(basename "$deb") not delivered again"
  done
}

case_purge() {
  # Installed with dpkg into a root of its own, then purged: nothing of the
  # package stays behind (the game itself writes nothing there; see
  # package.start, which runs it as root).
  need dpkg
  local deb scratch=$work/dpkg-root out
  deb=$(the_deb)
  rm -rf "$scratch"
  mkdir -p "$scratch/var/lib/dpkg/updates" "$scratch/var/lib/dpkg/info"
  : >"$scratch/var/lib/dpkg/status"
  out=$(dpkg --root="$scratch" --log=/dev/null --force-depends --force-script-chrootless \
          --no-triggers -i "$deb" 2>&1) || { fail "dpkg -i:"$'\n'"$out"; return; }
  [[ -x $scratch/usr/lib/games/tessary/tessary ]] || fail "dpkg installed no game"
  out=$(dpkg --root="$scratch" --log=/dev/null --force-script-chrootless --no-triggers \
          --purge tessary 2>&1) || { fail "dpkg --purge:"$'\n'"$out"; return; }
  local left
  left=$(cd "$scratch" && find . -path ./var/lib/dpkg -prune -o -print | grep -i tessary)
  [[ -z $left ]] || fail "left behind after purge:"$'\n'"$left"
  rm -rf "$scratch"
}

case_hardening() {
  need readelf
  for exe in tessary tvkhelp; do expect_hardened "$build/bin/$exe"; done
  # Every compile of the game has the stack protector and checked buffer
  # functions, whatever flags the build was given.
  local commands=$build/compile_commands.json missing
  [[ -f $commands ]] || { fail "no $commands"; return; }
  missing=$(grep '"command":' "$commands" | grep -v -- "-fstack-protector-strong" | head -3)
  [[ -z $missing ]] || fail "compiled without -fstack-protector-strong: $missing"
  if grep -q "^CMAKE_BUILD_TYPE:STRING=Release" "$build/CMakeCache.txt"; then
    missing=$(grep '"command":' "$commands" | grep -v -- "-D_FORTIFY_SOURCE=2" | head -3)
    [[ -z $missing ]] || fail "compiled without -D_FORTIFY_SOURCE=2: $missing"
  fi
}

case "$case_name" in
  contents | tools | apt | off_tree | again | hardening | purge) "case_$case_name" ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "$case_name: ok"
