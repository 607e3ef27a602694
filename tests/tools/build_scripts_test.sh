#!/bin/sh
# tools/play and tools/test run against stand-ins for cmake, ctest and the tools they call, in
# a copy of their folder: what each installs, configures, builds and runs, and in which folder.
#   play: the game's packages alone (install-deps --game), the program alone, in Release in
#         build-play, started with the arguments given
#   test: every package, Release in build-test and Debug with the sanitizers (leak check on) in
#         build-sanitize, both with warnings as errors, every test of both, then the package,
#         Windows and browser tests
# Neither touches another's build folder or the install build's (build).
# Usage: build_scripts_test.sh SOURCE_DIR play|test
set -eu
source=$1
case=$2
. "$source/tests/support/script_work.sh"
make_work build-scripts
# Its own fail: with what the stand-ins saw ran.
fail() {
  echo "FAILED: tools/$case: $*" >&2
  echo "what ran:" >&2
  cat "$work/log" >&2 || true
  exit 1
}

root=$work/root
bin=$work/bin
mkdir -p "$root/tools" "$bin"
cp "$source/tools/play" "$source/tools/test" "$root/tools/"
for tool in install-deps package windows web; do
  cat >"$root/tools/$tool" <<STUB
#!/bin/sh
echo "tools/$tool \$*" >>"$work/log"
STUB
done
cat >"$bin/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >>"$work/log"
# A build of the program leaves a program that writes down how it was started.
if [ "\$1" = --build ]; then
  mkdir -p "\$2"
  printf '#!/bin/sh\necho "game %s \$*" >>"%s"\n' "\$2" "$work/log" >"\$2/dravik"
  chmod +x "\$2/dravik"
fi
STUB
cat >"$bin/ctest" <<STUB
#!/bin/sh
echo "ctest \$* (ASAN_OPTIONS=\${ASAN_OPTIONS:-})" >>"$work/log"
STUB
chmod +x "$root/tools/"* "$bin"/*
for tool in bash env sh dirname nproc cat mkdir chmod printf; do
  ln -sf "$(command -v "$tool")" "$bin/$tool"
done
: >"$work/log"

# The log's lines that start with `what`.
lines() { grep "^$1" "$work/log" || true; }
# Fails unless the line of the log starting with `start` holds every word after it.
expect_line() {
  start=$1
  shift
  line=$(lines "$start")
  [ -n "$line" ] || fail "nothing ran as '$start'"
  [ "$(echo "$line" | wc -l)" -eq 1 ] || fail "'$start' ran more than once"
  for word; do
    case " $line " in *" $word "*) ;; *) fail "'$line' lacks $word" ;; esac
  done
}

case $case in
play)
  env -i PATH="$bin" "$root/tools/play" --zoom 2 --seed 7 || fail "status $?"
  [ "$(lines tools/install-deps)" = "tools/install-deps --game" ] ||
    fail "installs more than the game needs"
  expect_line "cmake -S . -B build-play" -DCMAKE_BUILD_TYPE=Release -DDRAVIK_BUILD_TESTS=OFF \
    -DDRAVIK_BUILD_BENCH=OFF
  expect_line "cmake --build build-play" --target dravik
  [ "$(lines game)" = "game build-play --zoom 2 --seed 7" ] || fail "the game was not started so"
  [ -z "$(lines ctest)" ] || fail "tests were run"
  ;;
test)
  env -i PATH="$bin" "$root/tools/test" || fail "status $?"
  [ "$(lines tools/install-deps)" = "tools/install-deps " ] ||
    fail "does not install everything the tests need"
  expect_line "cmake -S . -B build-test" -DCMAKE_BUILD_TYPE=Release -DDRAVIK_WERROR=ON
  expect_line "cmake --build build-test"
  expect_line "ctest --test-dir build-test"
  expect_line "cmake -S . -B build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DDRAVIK_SANITIZE=ON \
    -DDRAVIK_WERROR=ON
  expect_line "cmake --build build-sanitize"
  expect_line "ctest --test-dir build-sanitize"
  lines "ctest --test-dir build-sanitize" | grep -q 'ASAN_OPTIONS=[^)]*detect_leaks=1' ||
    fail "the sanitized tests run without the leak check"
  for tool in package windows web; do
    [ "$(lines "tools/$tool")" = "tools/$tool --test" ] || fail "tools/$tool --test did not run"
  done
  ;;
*)
  echo "usage: build_scripts_test.sh SOURCE_DIR play|test" >&2
  exit 2
  ;;
esac
# The install build's folder and the other script's are never configured or built here.
other=build-play
[ "$case" = play ] && other=build-test
for folder in build "$other"; do
  [ -z "$(grep -E "(-B|--build|--test-dir) $folder( |$)" "$work/log" || true)" ] ||
    fail "works in $folder"
done
echo "tools/$case: installs, builds and runs as it should"
