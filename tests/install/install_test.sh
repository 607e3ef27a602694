#!/bin/sh
# Installs the game into a fresh prefix, moves it out of the build tree's reach, runs it
# headless and checks its data, desktop entry, metadata and manual page.
# Usage: install_test.sh CMAKE BUILD_DIR INSTALL_PROBE SOURCE_DIR BIN_FOLDER EXEC
# (BIN_FOLDER is bin, or games in the Debian package's layout, whose desktop entry starts the
# program by its full path EXEC; elsewhere EXEC is dravik, found on PATH.)
set -eu
cmake=$1
build=$2
probe=$3
source=$4
bin=$5
exec=$6
id=org.ostrel.Dravik

work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-install-XXXXXX")
# Installing rewrites the build's install_manifest.txt: the list of a real install, which
# removing it relies on, is put back afterwards.
manifest=$build/install_manifest.txt
if [ -f "$manifest" ]; then
  cp "$manifest" "$work/manifest"
  trap 'mv "$work/manifest" "$manifest"; rm -rf "$work"' EXIT
else
  trap 'rm -f "$manifest"; rm -rf "$work"' EXIT
fi
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$work/staged" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
# Moved once installed: the program may rely on nothing but its own place, and from here
# neither the build tree's resources/ nor the first prefix is beside it.
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
share=$prefix/share

# The files in place, and each icon drawn at the size its folder says.
for file in $bin/dravik share/dravik/Dravik.htc share/dravik/Dravik_bomb.wav \
  share/dravik/Dravik_erase.wav share/dravik/Dravik_highscore.wav \
  share/dravik/Dravik_invalidmove.wav share/dravik/help/logo.png share/dravik/screenshot.png \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/dravik.6 \
  share/icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/$bin/dravik" ] || fail "$bin/dravik is not executable"
# The help page in each language the sources hold it in, beside the English one.
for page in "$source"/resources/data/Dravik.*.htc; do
  cmp -s "$page" "$prefix/share/dravik/${page##*/}" || fail "${page##*/} is not installed"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/$id.png
  [ -s "$icon" ] || fail "the ${size}x$size icon is not installed"
  [ "$(png_size "$icon")" = "${size}x$size" ] ||
    fail "the ${size}x$size icon is $(png_size "$icon") pixels"
done

# The installed game, on its own: no data folder named, throw-away user folders.
mkdir -m 700 "$work/data" "$work/run" "$work/cache" "$work/home"
run() {
  env -u DRAVIK_DATA_DIR -u DRAVIK_SCRIPT DRAVIK_DEVICE=headless XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache" HOME="$work/home" "$@"
}
run "$prefix/$bin/dravik" || fail "the installed game ended with status $?"
[ -s "$work/data/dravik/registry.reg" ] || fail "the installed game saved no state"
# Help > How to Play: the page is copied for the desktop's browser with every picture it shows.
printf 'key alt+h\nkey h\n' >"$work/help.script"
run env DRAVIK_SCRIPT="$work/help.script" "$prefix/$bin/dravik" --language en ||
  fail "the installed game ended with status $? after opening the help"
page=$work/cache/dravik/help/Dravik.html
[ -s "$page" ] || fail "the installed game found no help page to show"
pictures=$(grep -o 'src="[^"]*"' "$page" | sed 's/^src="//; s/"$//' | sort -u)
[ -n "$pictures" ] || fail "the help page shows no pictures"
for picture in $pictures; do
  [ -s "$work/cache/dravik/help/$picture" ] || fail "the help page's $picture is missing"
done
# The screens the help page suggests are the README's.
for screen in $(grep -o -- '--screen [0-9]*x[0-9]*' "$page" | sed 's/^--screen //' | sort -u); do
  grep -qF -- "--screen $screen" "$source/README.md" ||
    fail "the help page suggests --screen $screen, which the README does not"
done
# In German, Hilfe > Spielanleitung copies the German page, under its own name.
printf 'key alt+h\nkey s\n' >"$work/help-de.script"
run env DRAVIK_SCRIPT="$work/help-de.script" "$prefix/$bin/dravik" --language de ||
  fail "the installed game in German ended with status $? after opening the help"
cmp -s "$work/cache/dravik/help/Dravik.de.html" "$share/dravik/Dravik.de.htc" ||
  fail "the installed game in German did not copy Dravik.de.htc for the browser"
# A program beside it, made of the game's own objects, finds every sound the game plays.
cp "$probe" "$prefix/$bin/install_probe"
run "$prefix/$bin/install_probe" check || fail "the installed data folder is not complete"

# The newest release in the metadata is the program's own version.
version=$("$prefix/$bin/dravik" --version | sed -n 's/^Dravik //p')
metainfo=$share/metainfo/$id.metainfo.xml
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ -n "$version" ] && [ "$version" = "$release" ] ||
  fail "the program is version '$version' but the metadata's newest release is '$release'"
grep -q "^\.TH DRAVIK 6 \"[^\"]*\" \"Dravik $version\"" "$share/man/man6/dravik.6" ||
  fail "the manual page does not say the program's version $version"

# The entry, the metadata and the program agree on the names they share.
entry=$share/applications/$id.desktop
grep -qx "Icon=$id" "$entry" || fail "the desktop entry does not show the icon $id"
grep -qx "Exec=$exec" "$entry" || fail "the desktop entry does not start $exec"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

# Every option the program lists is in its manual page.
for option in $("$prefix/$bin/dravik" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$(echo "$option" | sed 's/-/\\-/g')" "$share/man/man6/dravik.6" ||
    fail "the manual page does not describe $option"
done

if command -v groff >/dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$share/man/man6/dravik.6" 2>&1)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
else
  echo "SKIPPED: the manual page's markup (groff is missing; tools/install-deps adds groff-base)"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
else
  echo "SKIPPED: desktop-file-validate is missing (tools/install-deps adds desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli rejects the metadata"; }
else
  echo "SKIPPED: appstreamcli is missing (tools/install-deps adds appstream)"
fi
echo "installed, relocated and checked: $prefix"
