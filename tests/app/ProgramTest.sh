#!/usr/bin/env bash
# The program as a player starts it: what happens on the command line, with signals, with a second
# instance on the same data folder, and how fast a headless run goes.
#   tests/app/ProgramTest.sh <orcwatch binary>
set -uo pipefail
orcwatch=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Waits until the game in `dir` has taken its lock and saved its first wallet.
wait_started() {
  local dir=$1
  for _ in $(seq 1 600); do
    [ -s "$dir/orcwatch.lock" ] &&
      [ "$(sqlite3 "$dir/prefs.sqlite3" "select count(*) from prefs where key='GameResources'" 2>/dev/null)" = 1 ] &&
      return 0
    sleep 0.05
  done
  return 1
}

# --seconds: plain decimal only, and no more than a run can count.
for bad in 0x10 0x1p4 inf 1e18; do
  err=$("$orcwatch" --headless --fast --seconds "$bad" --data-dir "$work/never" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" -eq 2 ] || fail "--seconds $bad exits $rc, not 2"
  [[ "$err" == *"--seconds"*"'$bad'"* ]] || fail "--seconds $bad says: $err"
done
[ ! -e "$work/never" ] || fail "a refused command line made the data folder"

# A second instance on one data folder names the first's process and exits 1, touching nothing.
mkdir "$work/shared"
"$orcwatch" --headless --fast --data-dir "$work/shared" >"$work/first.out" 2>&1 &
first=$!
pids+=("$first")
wait_started "$work/shared" || fail "the first instance did not start"
err=$("$orcwatch" --headless --fast --seconds 5 --data-dir "$work/shared" 2>&1 >/dev/null)
rc=$?
[ "$rc" -eq 1 ] || fail "the second instance exits $rc, not 1"
[[ "$err" == *"in use by another Orcwatch (process $first)"* ]] || fail "the second instance says: $err"

# A closed terminal (SIGHUP) ends the first like Ctrl+C: exit 0 after the final save, the only
# one that writes the quit date.
kill -HUP "$first"
wait "$first"
rc=$?
[ "$rc" -eq 0 ] || fail "SIGHUP ends the game with $rc, not 0"
quit=$(sqlite3 "$work/shared/prefs.sqlite3" "select count(*) from prefs where key='QuitDate'")
[ "$quit" = 1 ] || fail "SIGHUP skipped the final save (no QuitDate)"

# A reader that goes away early (| head -1) does not kill the game before its final save.
"$orcwatch" --headless --fast --autoplay --seconds 300 --data-dir "$work/piped" 2>/dev/null | head -1 >/dev/null
rc=${PIPESTATUS[0]}
[ "$rc" -eq 0 ] || fail "a closed output ends the game with $rc, not 0"
quit=$(sqlite3 "$work/piped/prefs.sqlite3" "select count(*) from prefs where key='QuitDate'" 2>/dev/null)
[ "$quit" = 1 ] || fail "a closed output skipped the final save"

# Headless keeps real time unless --fast; a plain run prints one closing line, not one a second.
start=$(date +%s%N)
out=$("$orcwatch" --headless --seconds 2 --data-dir "$work/paced" 2>/dev/null)
took_ms=$((($(date +%s%N) - start) / 1000000))
[ "$took_ms" -ge 1900 ] || fail "2 s of game time took only $took_ms ms of real time"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "a plain headless run printed: $out"

[ "$failures" -eq 0 ] && echo "all program checks passed"
exit "$failures"
