#!/bin/sh
# The project as a part of another (add_subdirectory): what it generates for its tests lies in
# its own build folder, never in the parent's; -DDRAVIK_WERROR=ON (off by default) makes
# warnings errors in targets that take its options and in no target of the parent's.
# Usage: parent_project_test.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
source=$2
. "$source/tests/support/script_work.sh"
make_work parent

mkdir "$work/parent"
printf '#warning "a warning that -Werror turns into an error"\nint Warned() { return 1; }\n' \
  >"$work/parent/warned.cpp"
cat >"$work/parent/CMakeLists.txt" <<LISTS
cmake_minimum_required(VERSION 3.25)
project(parent CXX)
add_subdirectory("$source" dravik)
# A target of the parent's own, and one that takes the project's options.
add_library(parent_warned STATIC warned.cpp)
add_library(dravik_warned STATIC warned.cpp)
target_link_libraries(dravik_warned PRIVATE dravik_options)
LISTS
build=$work/build
mkdir -p "$build/.cmake/api/v1/query"
: >"$build/.cmake/api/v1/query/codemodel-v2"
"$cmake" -S "$work/parent" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDRAVIK_BUILD_TESTS=ON \
  -DDRAVIK_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the parent project does not configure"; }

# The test pictures' generated source: in the project's own build folder.
reply=$build/.cmake/api/v1/reply
target=$(ls "$reply"/target-dravik_test_resources-*.json 2>/dev/null | head -n 1)
[ -n "$target" ] || fail "the parent's build has no dravik_test_resources"
generated=$(grep -o '"path" *: *"[^"]*test_pictures\.cpp"' "$target" | sed 's/.*: *"//; s/"$//')
[ -n "$generated" ] || fail "dravik_test_resources names no generated test_pictures.cpp"
case $generated in
  "$build"/dravik/*) ;;
  *) fail "the test pictures are generated at $generated, outside $build/dravik" ;;
esac
[ ! -e "$build/tests" ] || fail "the parent's build folder has a tests/ of the project's"

# Warnings: errors only with the option, and only where the project's options are taken.
build_target() { "$cmake" --build "$build" --target "$1" >"$work/build.log" 2>&1; }
build_target dravik_warned ||
  { cat "$work/build.log" >&2; fail "a warning stopped the build by default"; }
build_target parent_warned || fail "the parent's target does not build"
"$cmake" -DDRAVIK_WERROR=ON "$build" >"$work/configure.log" 2>&1 || fail "reconfiguring failed"
"$cmake" --build "$build" --target clean >/dev/null 2>&1
if build_target dravik_warned; then fail "with DRAVIK_WERROR=ON a warning is no error"; fi
grep -q 'Werror\|error:' "$work/build.log" ||
  fail "the build failed otherwise: $(cat "$work/build.log")"
build_target parent_warned || fail "DRAVIK_WERROR=ON made the parent's own warning an error"
echo "as a parent's part: generated files in its own folder, -Werror in its own targets only"
