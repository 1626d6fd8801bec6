#!/usr/bin/env bash
# Crash harness: kills the store and backup code at random instants and checks the data
# folder after each kill. Usage: scripts/torture.sh [trials, default 1000] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-1000}
if [ ! -f build/test/build.ninja ]; then
  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIVRA_AUTOMATION=ON \
    -DIVRA_TESTS=ON >/dev/null
fi
cmake --build build/test --target ivra_torture ivra_torture_worker >/dev/null
options=(--trials "$trials")
if [ $# -ge 2 ]; then options+=(--seed "$2"); fi
exec build/test/host/tests/reliability/ivra_torture "${options[@]}"
