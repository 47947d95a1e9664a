# What every end-to-end script starts with (sourced): unset variables are errors; the game's
# executable ($1) and the source tree ($2, when given); a scratch folder, $work, removed at the
# end; fail, which says why and ends the test; and headless, which runs the game.
set -u
exe=$1
src=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# headless LABEL FLAGS...: runs the game headless with the flags, its messages in
# $work/err.txt; a run that fails ends the test with "LABEL exited N: <its messages>".
headless() {
  local label=$1
  shift
  "$exe" --headless "$@" 2>"$work/err.txt" || fail "$label exited $?: $(cat "$work/err.txt")"
}
