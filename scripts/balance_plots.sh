#!/bin/sh
# Draws the charts of an `orcwatch balance` results folder (`orcwatch balance --plot` calls it):
#   plots/level<N>-<Difficulty>.png/.svg  wallet, army and mobs over the level's game time, the
#                                         median of the seeds as a line, their range as a band
#   plots/time-to-win.png/.svg            time to win per level, the difficulties side by side
#                                         (box: quartiles, whiskers: fastest and slowest, dots: runs)
# Usage: scripts/balance_plots.sh RESULTS_DIR      (needs gnuplot: scripts/deps.sh balance)
set -eu

if [ $# -ne 1 ] || [ ! -f "$1/summary.csv" ]; then
  echo "balance_plots.sh: give the folder of an orcwatch balance run (one with summary.csv)" >&2
  exit 2
fi
if ! command -v gnuplot >/dev/null 2>&1; then
  echo "balance_plots.sh: gnuplot is not installed (scripts/deps.sh balance installs it)" >&2
  exit 1
fi
results=$1
mkdir -p "$results/plots"

# The same picture as PNG and SVG: $1 the file name without extension, $2 the size, stdin the plot.
draw() {
  body=$(cat)
  for kind in png svg; do
    if [ "$kind" = png ]; then terminal="pngcairo size $2 font 'DejaVu Sans,10'"; else terminal="svg size $2 dynamic font 'DejaVu Sans,10'"; fi
    gnuplot <<GNUPLOT
set terminal $terminal
set output '$results/plots/$1.$kind'
set datafile separator ','
set datafile columnheaders
set grid lc rgb '#dddddd'
set style fill transparent solid 0.25 noborder
$body
GNUPLOT
  done
}

for band in "$results"/bands/*.csv; do
  [ -e "$band" ] || continue
  name=$(basename "$band" .csv)
  title=$(echo "$name" | sed 's/^level\([0-9]*\)-\(.*\)$/Level \1 at \2/')
  draw "$name" "1200,800" <<PLOT
set multiplot layout 2,2 title '$title: median of the seeds (line) and their range (band)'
set xlabel 'game minutes'
set key top left
set title 'Gold'
plot '$band' using (\$1/60):(column('gold_min')):(column('gold_max')) with filledcurves lc rgb '#d4a017' notitle, \
     '' using (\$1/60):(column('gold_median')) with lines lw 2 lc rgb '#a07800' title 'gold'
set title 'Wood'
plot '$band' using (\$1/60):(column('wood_min')):(column('wood_max')) with filledcurves lc rgb '#8b5a2b' notitle, \
     '' using (\$1/60):(column('wood_median')) with lines lw 2 lc rgb '#5c3a1a' title 'wood'
set title 'Stone'
plot '$band' using (\$1/60):(column('stone_min')):(column('stone_max')) with filledcurves lc rgb '#7f8c8d' notitle, \
     '' using (\$1/60):(column('stone_median')) with lines lw 2 lc rgb '#4d5656' title 'stone'
set title 'Army and orcs alive'
plot '$band' using (\$1/60):(column('army_min')):(column('army_max')) with filledcurves lc rgb '#2e86c1' notitle, \
     '' using (\$1/60):(column('army_median')) with lines lw 2 lc rgb '#1b4f72' title 'army', \
     '' using (\$1/60):(column('mobs_min')):(column('mobs_max')) with filledcurves lc rgb '#c0392b' notitle, \
     '' using (\$1/60):(column('mobs_median')) with lines lw 2 lc rgb '#7b241c' title 'orcs'
unset multiplot
PLOT
done

summary="$results/summary.csv"
times="$results/times.csv"
if [ "$(wc -l <"$times")" -le 1 ]; then
  echo "balance_plots.sh: no run was won, so there is no time-to-win chart" >&2
  exit 0
fi
draw time-to-win "1000,600" <<PLOT
set title 'Time to win per level (box: quartiles, whiskers: fastest and slowest, dots: runs)'
set xlabel 'level'
set ylabel 'game minutes'
set xtics 1
set yrange [0:*]
set boxwidth 0.22
set key top left
offset(d) = d eq 'Normal' ? -0.27 : d eq 'Epic' ? 0 : 0.27
pick(d, want, v) = d eq want ? v : NaN
plot for [d in 'Normal Epic Heroic'] '$summary' \
       using (\$1 + offset(d)):(pick(strcol(2), d, column('q1_seconds')/60)):(column('min_seconds')/60):(column('max_seconds')/60):(column('q3_seconds')/60) \
       with candlesticks whiskerbars lw 1.5 lc rgb (d eq 'Normal' ? '#27ae60' : d eq 'Epic' ? '#8e44ad' : '#c0392b') title d, \
     for [d in 'Normal Epic Heroic'] '$summary' \
       using (\$1 + offset(d)):(pick(strcol(2), d, column('median_seconds')/60)):(column('median_seconds')/60):(column('median_seconds')/60):(column('median_seconds')/60) \
       with candlesticks lw 3 lc rgb 'black' notitle, \
     for [d in 'Normal Epic Heroic'] '$times' \
       using (\$1 + offset(d)):(pick(strcol(2), d, column('seconds_to_win')/60)) with points pt 7 ps 0.4 lc rgb '#555555' notitle
PLOT
