#!/usr/bin/env bash
# Builds and runs every benchmark and prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DIVRA_AUTOMATION=ON -DIVRA_TESTS=OFF -DIVRA_BENCH=ON >/dev/null
cmake --build build/bench --parallel "$(nproc)"
# Synthetic workspaces shared by the host's and the UI's benchmarks.
export IVRA_BENCH_DATA="$PWD/build/bench/data"
mkdir -p "$IVRA_BENCH_DATA"
for size in 1 10 50; do
  file="$IVRA_BENCH_DATA/workspace-${size}mib.json"
  [[ -f $file ]] || npx tsx scripts/generate-workspace.ts "$size" "$file"
done
for program in build/bench/host/bench/*_bench; do
  echo "== $program"
  "$program"
done
echo "== scripts/startup-bench.ts"
npx tsx scripts/startup-bench.ts
for script in model/bench/*.bench.ts session/bench/*.bench.ts ui/bench/*.bench.ts; do
  [[ -f $script ]] || continue
  echo "== $script"
  npx tsx "$script"
done
