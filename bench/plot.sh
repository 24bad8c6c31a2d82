#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Plots redraw time against stored points, ReDraw beside the buffer-object
# baseline, from bench_redraw's JSON: plot.sh RESULTS.json OUTPUT.png
set -euo pipefail
json=$1
png=$2
data=$(mktemp)
trap 'rm -f "$data"' EXIT

# Columns: points, ReDraw and baseline medians (ms) for strokes of 100, then
# for one stroke.
for shape in 0 1; do
    jq -r --arg shape "$shape" '
        [.benchmarks[] | select(.aggregate_name == "median")
                       | select(.name | test("/" + $shape + "/real_time"))]
        | group_by(.points)[]
        | [.[0].points,
           (.[] | select(.name | startswith("BM_ReDraw/")) | .real_time),
           (.[] | select(.name | startswith("BM_Baseline/")) | .real_time)]
        | @tsv' "$json" >"$data.$shape"
done
paste "$data.0" "$data.1" | cut -f1-3,5-6 >"$data"
rm -f "$data.0" "$data.1"

gnuplot <<PLOT
set terminal pngcairo size 800,500
set output "$png"
set title "Redraw time against stored points (llvmpipe)"
set xlabel "stored points"
set ylabel "ms per redraw"
set logscale xy
set key top left
set grid
plot "$data" using 1:2 with linespoints title "ReDraw, strokes of 100", \
     "$data" using 1:3 with linespoints title "baseline, strokes of 100", \
     "$data" using 1:4 with linespoints title "ReDraw, one stroke", \
     "$data" using 1:5 with linespoints title "baseline, one stroke"
PLOT
