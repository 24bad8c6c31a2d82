#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Installs what is missing, builds in Release and runs the benchmarks, each
# on an Xvfb display of its own. Writes their JSON to bench/results/ and the
# redraw plot to docs/redraw.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PLOT_PACKAGES[@]}"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release
cmake --build build-bench -j "$(nproc)"
results=bench/results
mkdir -p "$results"

build-bench/bench/bench_redraw --benchmark_filter='BM_(ReDraw|Baseline|Motion)' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/redraw.json" --benchmark_out_format=json

# Each memory case in a process of its own, so that the process's growth is
# not hidden by memory an earlier case left behind.
for shape in 0 1; do
    for points in 1000 10000 100000 1000000; do
        build-bench/bench/bench_redraw --benchmark_filter="BM_Memory/$points/$shape/" \
            --benchmark_out="$results/memory-$points-$shape.json" --benchmark_out_format=json
    done
done

build-bench/bench/bench_e2e --out "$results/e2e.json"
bench/plot.sh "$results/redraw.json" docs/redraw.png
