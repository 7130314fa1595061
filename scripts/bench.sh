#!/usr/bin/env bash
# Builds and runs the benchmarks (Release). Extra arguments go to Google Benchmark,
# e.g. scripts/bench.sh --benchmark_filter=Crowd
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target orc_bench
exec build/bench/orc_bench "$@"
