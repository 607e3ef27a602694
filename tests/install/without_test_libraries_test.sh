#!/bin/sh
# The README's install build where GoogleTest and Google Benchmark are missing (as CMake's
# CMAKE_DISABLE_FIND_PACKAGE_<name> makes them): it configures, says plainly that the tests and
# benchmarks are left out, and builds the game alone.
# Usage: without_test_libraries_test.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
source=$2
. "$source/tests/support/script_work.sh"
make_work no-test-libraries

"$cmake" -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring"; }
for line in "Dravik: the test suite off: GoogleTest not found" \
  "Dravik: the benchmarks off: Google Benchmark and GoogleTest not found"; do
  grep -q "^-- $line" "$work/configure.log" || { cat "$work/configure.log" >&2; fail "no '$line'"; }
done
"$cmake" --build "$work/build" --target help >"$work/targets" || fail "listing the targets"
grep -q '\.\.\. dravik$' "$work/targets" || fail "the game is not among the targets"
if grep -E '_(tests|bench)$' "$work/targets" >&2; then fail "tests or benchmarks are built"; fi

# Asked for by name, a missing GoogleTest stops the configuration.
if "$cmake" -S "$source" -B "$work/asked" -DDRAVIK_BUILD_TESTS=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/asked.log" 2>&1; then
  fail "-DDRAVIK_BUILD_TESTS=ON configured without GoogleTest"
fi
echo "2 passed, 0 failed"
