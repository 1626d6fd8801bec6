#!/usr/bin/env bash
# Sets up, builds and runs every test suite: host (CTest: GoogleTest, fuzzing, desktop
# end-to-end), UI units (Vitest), and the end-to-end suites in Chromium and in the desktop host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh test

echo "== Verificações do código da interface"
npx tsc --noEmit -p tsconfig.json
npx eslint --max-warnings 0 .
npx prettier --check . >/dev/null

echo "== Testes do host (CTest)"
ctest --test-dir build/test --output-on-failure

echo "== Pacote Debian (construção e conferência)"
scripts/package.sh
scripts/check-package.sh
scripts/check-apt-install.sh

echo "== Testes unitários da interface (Vitest)"
npx vitest run

echo "== Testes de ponta a ponta (Chromium e programa de desktop)"
export IVRA_HOST_BINARY="$PWD/build/test/host/ivra"
xvfb-run -a -s "-screen 0 1600x1000x24" npx vitest run --config vitest.e2e.config.ts
