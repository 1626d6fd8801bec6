#!/usr/bin/env bash
# Builds the UI bundle and the desktop host. Usage: scripts/build.sh release|test
# "test" turns on the automation build used by the end-to-end suites.
set -euo pipefail
cd "$(dirname "$0")/.."
variant=${1:-release}
case "$variant" in
  release) options=(-DCMAKE_BUILD_TYPE=Release -DIVRA_AUTOMATION=OFF -DIVRA_TESTS=OFF) ;;
  test) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DIVRA_AUTOMATION=ON -DIVRA_TESTS=ON) ;;
  *) echo "uso: scripts/build.sh release|test" >&2; exit 2 ;;
esac
cmake -S . -B "build/$variant" -G Ninja "${options[@]}" >/dev/null
cmake --build "build/$variant" --parallel "$(nproc)"
