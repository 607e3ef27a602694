#!/bin/sh
# In a copy of the project: a picture added as resources/art/<id>.bmp (or icon-<id>.bmp) is in
# the program's resource table at the next build, with no change to any list; the files of
# resources/data/ (the device's \Windows\ folder) are copied beside the program at every build,
# new and changed ones alike.
# Usage: resources_build_test.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
source=$2
. "$source/tests/support/script_work.sh"
make_work resources

copy=$work/source
mkdir "$copy"
(cd "$source" && tar --exclude='./build*' --exclude=./.git -cf - .) | (cd "$copy" && tar -xf -)
build=$work/build
"$cmake" -S "$copy" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDRAVIK_BUILD_TESTS=OFF \
  -DDRAVIK_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the copy does not configure"; }
build_target() {
  "$cmake" --build "$build" --target "$1" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "building $1 failed"; }
}
# The table of pictures is written with their bytes (cmake/EmbedFiles.cmake's TABLE).
table=$build/resources/art/game_art.cpp
embedded=$build/resources/art/game_art.cpp

build_target dravik_game_game_art
grep -q '{143, game_art::file_143_bmp' "$table" || fail "the tile is not in the table"
grep -q '{998,\|{999,' "$table" && fail "the table names pictures that are not there"

# New pictures, named by their ids only.
cp "$copy/resources/art/143.bmp" "$copy/resources/art/999.bmp"
cp "$copy/resources/art/icon-105.bmp" "$copy/resources/art/icon-998.bmp"
build_target dravik_game_game_art
grep -q '{999, game_art::file_999_bmp, game_art::file_999_bmp_size}' "$table" ||
  fail "the new bitmap 999 is not in the table"
grep -q '{998, game_art::icon_998_bmp, game_art::icon_998_bmp_size}' "$table" ||
  fail "the new icon 998 is not in the table"
grep -q 'file_999_bmp\[\]' "$embedded" || fail "the new bitmap's bytes are not embedded"
rm "$copy/resources/art/999.bmp"
build_target dravik_game_game_art
grep -q '{999,' "$table" && fail "a removed picture stays in the table"

# The data folder, at every build.
data=$build/resources
build_target dravik_data
cmp -s "$copy/resources/data/Dravik.htc" "$data/Dravik.htc" || fail "the help file is not copied"
cmp -s "$copy/resources/data/Dravik_bomb.wav" "$data/Dravik_bomb.wav" ||
  fail "a sound is not copied"
echo "a new file" >"$copy/resources/data/new.txt"
echo "<p>changed</p>" >>"$copy/resources/data/Dravik.htc"
build_target dravik_data
cmp -s "$copy/resources/data/new.txt" "$data/new.txt" || fail "a new data file is not copied"
cmp -s "$copy/resources/data/Dravik.htc" "$data/Dravik.htc" ||
  fail "a changed file is not copied again"
echo "resources/art/ picked up by name, resources/data/ copied at every build"
