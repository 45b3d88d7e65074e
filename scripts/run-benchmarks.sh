#!/usr/bin/env bash
# Runs every benchmark built under <build>/bench from the repo root (they read ./textures) and prints medians,
# then the program's peak memory with 250 clouds.
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/*; do
  [[ -x "$b" && -f "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=console
done
# The program's own memory goal is measured on the program itself, driven through its window.
echo "== peak memory"
scripts/peak-memory.sh "$build/sorvane4"
