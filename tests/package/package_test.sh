#!/bin/sh
# Checks the Debian package: lintian finds no error in it, and installed with dpkg -i inside a
# throw-away mount namespace with an overlay over / (the machine is left untouched), the game
# runs headless from /usr/games, finds its data, saves its state, its desktop entry and
# metadata validate, and dpkg -r removes every file of it.
# Usage: package_test.sh DEB
set -eu
deb=$(readlink -f "$1")
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
passed=0

echo "package: lintian"
lintian --fail-on error "$deb" >/tmp/dravik-lintian.$$ 2>&1 || {
  cat /tmp/dravik-lintian.$$ >&2; rm -f /tmp/dravik-lintian.$$; fail "lintian reports errors"; }
grep -v '^running with root' /tmp/dravik-lintian.$$ | sed 's/^/  /'
rm -f /tmp/dravik-lintian.$$
passed=$((passed + 1))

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
[ -x /usr/games/dravik ] || fail "the game is not in /usr/games"
home=/dravik-test/home
mkdir -m 700 -p "$home/data" "$home/run" "$home/cache"
run() {
  env -u DRAVIK_DATA_DIR -u DRAVIK_SCRIPT -u DISPLAY DRAVIK_DEVICE=headless HOME="$home" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CACHE_HOME="$home/cache" \
    PATH=/usr/games:/usr/bin:/bin "$@"
}
run dravik || fail "the installed game ended with status $?"
[ -s "$home/data/dravik/registry.reg" ] || fail "the installed game saved no state"
# The data folder found from /usr/games: the help page and its pictures copied for the browser.
printf 'key alt+h\nkey h\n' >"$home/help.txt"
run env DRAVIK_SCRIPT="$home/help.txt" dravik || fail "the game ended with $? after the help"
[ -s "$home/cache/dravik/help/Dravik.html" ] || fail "the installed game found no help page"
[ -s "$home/cache/dravik/help/help/logo.png" ] || fail "the help page's pictures were not found"
[ "$(run dravik --version)" = "Dravik $(dpkg-query -W -f='${Version}' dravik)" ] ||
  fail "the game's --version is not the package's version"
zcat /usr/share/man/man6/dravik.6.gz | grep -q '^\.TH DRAVIK 6' || fail "no manual page"
desktop-file-validate /usr/share/applications/org.ostrel.Dravik.desktop ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.ostrel.Dravik.metainfo.xml \
  >/dravik-test/appstream.log 2>&1 ||
  { cat /dravik-test/appstream.log >&2; fail "appstreamcli rejects the metadata"; }
dpkg -L dravik >/dravik-test/files
dpkg -r dravik >/dravik-test/remove.log 2>&1 || { cat /dravik-test/remove.log >&2; fail "dpkg -r"; }
while read -r file; do
  if [ -f "$file" ] || [ -L "$file" ]; then fail "dpkg -r left $file behind"; fi
done </dravik-test/files
dpkg --purge dravik >/dev/null 2>&1 || fail "dpkg --purge"
! dpkg -s dravik >/dev/null 2>&1 || fail "dpkg still knows dravik after the purge"
echo "inside: installed, played, validated and removed"
INSIDE

echo "package: dpkg -i, play, dpkg -r under an overlay over /"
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
  cp "$2/dravik.deb" "$2/inside.sh" "$work/root/dravik-test/"
  chroot "$work/root" sh /dravik-test/inside.sh
' sh "$work/ns" "$work" || fail "the package in the namespace"
passed=$((passed + 1))
[ ! -e /usr/games/dravik ] && ! dpkg -s dravik >/dev/null 2>&1 ||
  fail "the machine itself was changed: dravik is installed outside the namespace"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
