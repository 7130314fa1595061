#!/usr/bin/env bash
# `cmake --install` gives a game that runs from anywhere: installed into one prefix, the prefix
# moved elsewhere, started from another folder, it finds its tables, sounds and fonts.
#   tests/app/InstallTest.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
share="$work/moved/share/orcwatch"
for file in bin/orcwatch share/orcwatch/data share/orcwatch/sounds/sounds.json share/orcwatch/scripts/balance_plots.sh; do
  [ -e "$work/moved/$file" ] || { echo "FAIL: the install has no $file" >&2; exit 1; }
done
# Every table of the source tree, not a link back into it.
[ ! -L "$share/data" ] && [ -z "$(find "$share" -type l)" ] || { echo "FAIL: the install links into the build" >&2; exit 1; }
diff -r "$(dirname "$0")/../../data" "$share/data" >/dev/null || { echo "FAIL: the installed tables differ" >&2; exit 1; }
if [ -e /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] && grep -q "ORC_BUILD_CLIENT:BOOL=ON" "$build/CMakeCache.txt"; then
  [ -e "$share/fonts/DejaVuSans.ttf" ] && [ -e "$share/fonts/DejaVuSans-Bold.ttf" ] ||
    { echo "FAIL: the install has no fonts" >&2; exit 1; }
fi

cd /
"$work/moved/bin/orcwatch" --headless --fast --seconds 15 --data-dir "$work/save" >"$work/out" 2>"$work/err" ||
  { echo "FAIL: the installed game exits $?:" >&2; cat "$work/err" >&2; exit 1; }
grep -q "scene=Game" "$work/out" || { echo "FAIL: the installed game did not reach its kingdom:" >&2; cat "$work/out" "$work/err" >&2; exit 1; }
! grep -q "ERROR" "$work/save/orcwatch.log" || { echo "FAIL: the installed game logged errors:" >&2; cat "$work/save/orcwatch.log" >&2; exit 1; }
echo "the installed game runs from $work/moved"
