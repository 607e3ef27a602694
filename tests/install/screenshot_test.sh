#!/bin/sh
# The dravik_screenshot target writes the game's screen of the fixed game in progress to
# <build>/screenshot.png: the picture resources/desktop/ holds, byte for byte (a change to the
# game's look shows here until the new picture is copied there), made in a throw-away data
# folder, so the player's own saved game, runtime and cache folders are never touched.
# Usage: screenshot_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -eu
cmake=$1
build=$2
source=$3
. "$source/tests/support/script_work.sh"
make_work screenshot

# The player's own folders, with a saved game that is not the screenshot's.
mkdir -p -m 700 "$work/data/dravik" "$work/run" "$work/cache"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n"Version"=dword:00000006\n' \
  >"$work/data/dravik/registry.reg"
cp "$work/data/dravik/registry.reg" "$work/saved"
rm -f "$build/screenshot.png"
env XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache" \
  "$cmake" --build "$build" --target dravik_screenshot >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; fail "the dravik_screenshot target failed"; }
[ -s "$build/screenshot.png" ] || fail "no $build/screenshot.png"
cmp -s "$build/screenshot.png" "$source/resources/desktop/screenshot.png" ||
  fail "$build/screenshot.png is not resources/desktop/screenshot.png: if the game's look" \
    "changed on purpose, copy it there"
cmp -s "$work/data/dravik/registry.reg" "$work/saved" || fail "the player's saved game changed"
[ "$(ls -A "$work/data/dravik")" = registry.reg ] ||
  fail "files appeared in the player's data folder"
[ -z "$(ls -A "$work/run" "$work/cache" | grep -v ':$' || true)" ] ||
  fail "files appeared in the player's runtime or cache folder"
[ ! -e "$build/screenshot-home" ] || fail "the throw-away data folder was left behind"
echo "dravik_screenshot: the fixed game's screen, in a throw-away data folder"
