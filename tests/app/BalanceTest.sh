#!/usr/bin/env bash
# The balance lab as a designer runs it: a short seeded run of level 1 writes the time series, the
# outcomes and a summary that agrees with them; the same seed writes the same bytes; a wrong
# command line, level or table folder is refused with status 2 and leaves nothing behind.
#   tests/app/BalanceTest.sh <orcwatch binary> <source folder>
set -uo pipefail
orcwatch=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Everything the runs may write outside --out goes under these, which must end up empty.
mkdir -p "$work/tmp" "$work/home"
export TMPDIR="$work/tmp" HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
unset ORCWATCH_DATA_DIR

# Two seeds of level 1 for three quarters of a game minute (a win takes five; the summary's
# figures over won runs are checked on a fixture in BalancePlanTest).
limit=45
"$orcwatch" balance --levels 1 --seeds 1-2 --jobs 2 --carry fresh --limit "$limit" --out "$work/a" \
  >"$work/a.out" 2>"$work/a.err"
rc=$?
[ "$rc" -eq 0 ] || fail "the short run exits $rc: $(cat "$work/a.err")"
grep -q '2/2 runs done' "$work/a.err" || fail "no progress shown: $(cat "$work/a.err")"
grep -q '^| 1 | Normal | 0/2 | – |' "$work/a.out" || fail "the printed table: $(cat "$work/a.out")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the throwaway folders were left: $(ls -A "$work/tmp")"
[ -z "$(ls -A "$work/home")" ] || fail "something was written to the home folder: $(ls -RA "$work/home")"

series=(gold wood stone crystals army army_Archer army_Swordsman army_Crossbowman army_Knight army_Infantry
        army_Mage army_Priest buildings built_Farm levels_Farm mobs kills earned_farm_gold earned_taps_wood
        earned_taps_stone earned_drops_gold earned_offline_gold earned_gold earned_wood earned_stone earned_crystals)
for seed in 1 2; do
  run="$work/a/runs/level1-Normal-seed$seed"
  [ -s "$run.csv" ] || { fail "no time series for seed $seed"; continue; }
  header=$(head -1 "$run.csv")
  [[ "$header" == time,* ]] || fail "the time series starts with: $header"
  for column in "${series[@]}"; do
    [[ ",$header," == *",$column,"* ]] || fail "the time series has no column $column"
  done
  [[ "$header" == *",waves_"* ]] || fail "the time series has no waves column per camp"
  # One sample a game-second from 0, then the closing one at the finish.
  awk -F, 'NR > 1 && $1 !~ /\./ && $1 != NR - 2 { bad = 1 } END { exit bad }' "$run.csv" ||
    fail "seed $seed does not sample every game-second"
  [ -s "$work/a/logs/level1-Normal-seed$seed.log" ] || fail "seed $seed kept no log"
done

# The outcome agrees with the run's own closing sample, and the summary with the outcomes.
column_of() { head -1 "$1" | tr ',' '\n' | grep -nx "$2" | cut -d: -f1; }
value() { awk -F, -v c="$(column_of "$1" "$2")" -v r="$3" 'NR == r { print $c }' "$1"; }
for seed in 1 2; do
  run="$work/a/runs/level1-Normal-seed$seed"
  result="$run.result.csv"
  last=$(wc -l <"$run.csv")
  [ "$(value "$result" reached 2)" = 1 ] && [ "$(value "$result" won 2)" = 0 ] ||
    fail "seed $seed: the outcome says $(sed -n 2p "$result")"
  played=$(value "$result" seconds_played 2)
  [ "$played" = "$(value "$run.csv" time "$last")" ] || fail "seed $seed: the outcome's time is not the closing sample's"
  awk -v p="$played" -v l="$limit" 'BEGIN { exit !(p >= l && p < l + 0.1) }' || fail "seed $seed stopped at $played s"
  for column in kills earned_gold earned_wood earned_stone; do
    [ "$(value "$result" $column 2)" = "$(value "$run.csv" $column "$last")" ] ||
      fail "seed $seed: the outcome's $column is not the closing sample's"
  done
  # The run's log says the same.
  grep -q "^\[balance\] level 1 at Normal not won after $played s of game time: $(value "$result" kills 2) kills, earned gold $(value "$result" earned_gold 2) wood $(value "$result" earned_wood 2) stone $(value "$result" earned_stone 2)\$" \
    "$work/a/logs/level1-Normal-seed$seed.log" || fail "seed $seed: the log does not say what the outcome says"
done
summary="$work/a/summary.csv"
[ "$(head -1 "$summary")" = "level,difficulty,runs,wins,median_seconds,q1_seconds,q3_seconds,min_seconds,max_seconds,median_kills,median_earned_gold,median_earned_wood,median_earned_stone,median_earned_crystals" ] ||
  fail "the summary's columns: $(head -1 "$summary")"
[ "$(value "$summary" runs 2)" = 2 ] && [ "$(value "$summary" wins 2)" = 0 ] && [ -z "$(value "$summary" median_seconds 2)" ] ||
  fail "the summary counts: $(sed -n 2p "$summary")"
for column in kills earned_gold earned_wood earned_stone; do
  median=$(awk -v a="$(value "$work/a/runs/level1-Normal-seed1.result.csv" $column 2)" \
               -v b="$(value "$work/a/runs/level1-Normal-seed2.result.csv" $column 2)" 'BEGIN { printf "%.1f", (a + b) / 2 }')
  [ "$(value "$summary" median_$column 2)" = "$median" ] || fail "the summary's $column is not the runs' median $median"
done

# The same seed gives the same bytes, alone or beside another.
"$orcwatch" balance --levels 1 --seeds 2 --jobs 1 --carry fresh --limit "$limit" --out "$work/b" >/dev/null 2>&1 ||
  fail "the second run failed"
cmp -s "$work/a/runs/level1-Normal-seed2.csv" "$work/b/runs/level1-Normal-seed2.csv" ||
  fail "seed 2 gave another time series the second time"
cmp -s "$work/a/runs/level1-Normal-seed2.result.csv" "$work/b/runs/level1-Normal-seed2.result.csv" ||
  fail "seed 2 gave another outcome the second time"

# A fresh start opens on the stage asked for, not on the campaign's first level.
"$orcwatch" balance --levels 2 --difficulties Epic --seeds 1 --carry fresh --limit 5 --out "$work/c" >/dev/null 2>&1 ||
  fail "the fresh run of level 2 at Epic failed: $(cat "$work/c/logs/"*.log)"
[ "$(value "$work/c/runs/level2-Epic-seed1.result.csv" reached 2)" = 1 ] || fail "level 2 at Epic was never reached"
[[ "$(head -1 "$work/c/runs/level2-Epic-seed1.csv")" == *",waves_Watchpost,"* ]] ||
  fail "level 2 at Epic recorded another level's camps: $(head -1 "$work/c/runs/level2-Epic-seed1.csv")"

# The charts, when gnuplot is there to draw them.
if command -v gnuplot >/dev/null; then
  bash "$source_dir/scripts/balance_plots.sh" "$work/a" || fail "the plotting script failed"
  for picture in level1-Normal.png level1-Normal.svg; do
    [ -s "$work/a/plots/$picture" ] || fail "no plot $picture"
  done
  # Without a win there is no time to win to draw.
  [ ! -e "$work/a/plots/time-to-win.png" ] || fail "a time-to-win chart without a win"
fi

# Refused: status 2, a message naming what is wrong, no --out folder made.
cp -r "$source_dir/data" "$work/broken-data"
sed -i '0,/"levelID": 1/s//"levelID": "one"/' "$work/broken-data/levels.json"
refuse() {
  local expect=$1
  shift
  local err rc
  err=$("$orcwatch" balance "$@" --out "$work/never" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" -eq 2 ] || fail "balance $* exits $rc, not 2"
  [[ "$err" == *"$expect"* ]] || fail "balance $* says: $err"
}
refuse "there is no level 99" --levels 99
refuse "--levels needs level numbers" --levels 3-1
refuse "'Hard' is no difficulty" --difficulties Normal,Hard
refuse "--seeds needs seeds" --seeds x
refuse "--carry needs fresh or campaign" --carry later
refuse "--limit needs game seconds" --limit -5
refuse "unknown balance option '--fast'" --fast
refuse "'$work/nowhere' is not a folder" --data "$work/nowhere"
refuse "do not load: " --data "$work/broken-data"
refuse "do not load: " --compare "$work/broken-data"
[ ! -e "$work/never" ] || fail "a refused command line made the --out folder"
err=$("$orcwatch" balance --levels 1 2>&1 >/dev/null)
[ $? -eq 2 ] && [[ "$err" == *"--out DIR"* ]] || fail "balance without --out says: $err"
err=$("$orcwatch" balance --levels 1 --out "$work/a" 2>&1 >/dev/null)
[ $? -eq 2 ] && [[ "$err" == *"already holds the runs"* ]] || fail "balance over old runs says: $err"

[ "$failures" -eq 0 ] && echo "all balance checks passed"
exit "$failures"
