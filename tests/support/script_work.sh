# What the tests' shell scripts share, sourced after they know the source folder:
#   . "$source/tests/support/script_work.sh"; make_work NAME
# make_work NAME: $work, a folder of the script's own (dravik-NAME-XXXXXX in TMPDIR), removed
# however the script ends. fail WORDS: says FAILED and the words on standard error, ends the
# script with status 1.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/dravik-$1-XXXXXX")
  trap 'rm -rf "$work"' EXIT
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
