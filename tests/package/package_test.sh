#!/bin/sh
# Checks the Debian package installed with dpkg -i inside a throw-away mount namespace with an
# overlay over / (the machine is left untouched): its autopkgtest (SCRIPT, debian/tests/
# installed-game) passes against the installed game, and dpkg -r removes every file of it.
# tools/package --test runs it after lintian and the second build.
# Usage: package_test.sh DEB SCRIPT
set -eu
deb=$(readlink -f "$1")
script=$(readlink -f "$2")
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
passed=0

if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "SKIPPED: installing the package needs root and mount namespaces (unshare -m)"
  echo "$passed passed, 0 failed"
  exit 0
fi
[ ! -e /usr/games/dravik ] && ! dpkg -s dravik >/dev/null 2>&1 ||
  fail "dravik is installed on this machine already; the test would not show the package's own files"

work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$deb" "$work/dravik.deb"
cp "$script" "$work/installed-game"
mkdir "$work/ns"
cat >"$work/inside.sh" <<'INSIDE'
#!/bin/sh
# In the namespace, chrooted into the overlay: install, play, check, remove.
set -eu
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
export DEBIAN_FRONTEND=noninteractive
dpkg -i /dravik-test/dravik.deb >/dravik-test/dpkg.log 2>&1 ||
  { cat /dravik-test/dpkg.log >&2; fail "dpkg -i"; }
# The package's own autopkgtest, against the installed game.
sh /dravik-test/installed-game || fail "the autopkgtest debian/tests/installed-game"
dpkg -L dravik >/dravik-test/files
dpkg -r dravik >/dravik-test/remove.log 2>&1 || { cat /dravik-test/remove.log >&2; fail "dpkg -r"; }
while read -r file; do
  if [ -f "$file" ] || [ -L "$file" ]; then fail "dpkg -r left $file behind"; fi
done </dravik-test/files
dpkg --purge dravik >/dev/null 2>&1 || fail "dpkg --purge"
! dpkg -s dravik >/dev/null 2>&1 || fail "dpkg still knows dravik after the purge"
echo "inside: installed, tested and removed"
INSIDE

echo "package: dpkg -i, the autopkgtest, dpkg -r under an overlay over /"
# The overlay's upper layer is a tmpfs of the namespace: everything dpkg writes goes there
# and is gone when the namespace ends.
unshare -m --propagation private sh -c '
  set -eu
  work=$1
  mount -t tmpfs dravik-package "$work"
  mkdir "$work/upper" "$work/work" "$work/root"
  mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/work" "$work/root"
  for fs in proc sys dev; do mount --rbind "/$fs" "$work/root/$fs"; done
  mount -t tmpfs dravik-tmp "$work/root/tmp"
  mkdir "$work/root/dravik-test"
  cp "$2/dravik.deb" "$2/inside.sh" "$2/installed-game" "$work/root/dravik-test/"
  chroot "$work/root" sh /dravik-test/inside.sh
' sh "$work/ns" "$work" || fail "the package in the namespace"
passed=$((passed + 1))
[ ! -e /usr/games/dravik ] && ! dpkg -s dravik >/dev/null 2>&1 ||
  fail "the machine itself was changed: dravik is installed outside the namespace"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
