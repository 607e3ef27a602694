#!/bin/sh
# tools/install-deps with stand-ins for dpkg-query, apt-get, sudo and id on a PATH of its own:
# it asks apt-get for exactly the missing packages (the game's alone with --game, and those
# named on its command line), passes the non-interactive front end through env past sudo
# (which clears the environment), and tells a user without sudo what to install.
# Usage: install_deps_test.sh SOURCE_DIR
set -eu
source=$1
. "$source/tests/support/script_work.sh"
make_work install-deps

# The stand-ins. dpkg-query reports installed the packages listed in $work/installed (every
# package once $work/everything is there); apt-get
# writes down its front end and arguments; sudo, like the real one, starts the command with
# an environment of its own.
bin=$work/bin
mkdir "$bin"
for tool in bash env sh cat grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/dpkg-query" <<STUB
#!/bin/sh
for package; do :; done
if [ -e "$work/everything" ] || grep -qx "\$package" "$work/installed"; then
  printf 'install ok installed'
fi
exit 0
STUB
cat >"$bin/apt-get" <<STUB
#!/bin/sh
echo "front end '\${DEBIAN_FRONTEND:-}': \$*" >>"$work/apt.log"
STUB
cat >"$bin/id" <<STUB
#!/bin/sh
cat "$work/uid"
STUB
cat >"$work/sudo" <<STUB
#!/bin/sh
echo sudo >>"$work/apt.log"
exec "$bin/env" -i PATH="$bin" "\$@"
STUB
chmod +x "$bin"/* "$work/sudo"

# Runs tools/install-deps with `arguments` as user `uid`, sudo there or not; sets $status.
run() {
  uid=$1
  with_sudo=$2
  shift 2
  echo "$uid" >"$work/uid"
  rm -f "$work/apt.log" "$bin/sudo"
  if [ "$with_sudo" = yes ]; then ln -s "$work/sudo" "$bin/sudo"; fi
  status=0
  env -i PATH="$bin" "$source/tools/install-deps" "$@" >"$work/out" 2>&1 || status=$?
}
log() { cat "$work/apt.log" 2>/dev/null || true; }
installed_by_apt() { log | grep ' install ' || true; }

: >"$work/installed"
run 0 no
[ "$status" -eq 0 ] || fail "as root: status $status: $(cat "$work/out")"
log | grep -q "front end 'noninteractive': update" || fail "as root: no apt-get update: $(log)"
for package in cmake libsdl2-dev libgtest-dev xvfb python3; do
  installed_by_apt | grep -qw -- "$package" || fail "as root: $package not installed: $(log)"
done
installed_by_apt | grep -q "front end 'noninteractive': install -y --no-install-recommends" ||
  fail "as root: not installed non-interactively: $(log)"

run 1000 yes clang libclang-rt-14-dev
[ "$status" -eq 0 ] || fail "with sudo: status $status: $(cat "$work/out")"
log | grep -qx sudo || fail "with sudo: sudo was not used: $(log)"
installed_by_apt | grep -q "front end 'noninteractive'" ||
  fail "with sudo: the front end did not reach apt-get past sudo: $(log)"
for package in clang libclang-rt-14-dev libgtest-dev; do
  installed_by_apt | grep -qw -- "$package" ||
    fail "with sudo: $package, named or needed, not installed: $(log)"
done

run 1000 yes --game clang
for package in cmake libsdl2-dev fonts-dejavu-core clang; do
  installed_by_apt | grep -qw -- "$package" || fail "--game: $package not installed: $(log)"
done
for package in libgtest-dev libbenchmark-dev xvfb xdotool appstream python3; do
  installed_by_apt | grep -qw -- "$package" && fail "--game installed $package: $(log)"
done

run 1000 no
[ "$status" -eq 1 ] || fail "without sudo: status $status"
grep -q 'install them as root' "$work/out" || fail "without sudo: $(cat "$work/out")"
grep -qw libsdl2-dev "$work/out" || fail "without sudo, the missing packages are not named"
[ -z "$(log)" ] || fail "without sudo, apt-get ran: $(log)"

# Nothing missing: nothing installed, whoever runs it.
touch "$work/everything"
run 1000 no
[ "$status" -eq 0 ] && [ -z "$(log)" ] || fail "with everything there: status $status, $(log)"
echo "tools/install-deps: root, sudo, --game, named packages and no sudo as they should be"
