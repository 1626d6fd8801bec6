#!/usr/bin/env bash
# Builds the Debian package of the desktop program from the release build, and the browser-mode
# bundle that offers that package for download.
#   build/package/ivra_<version>_amd64.deb   the package (install with: apt install ./<file>)
#   build/package/web/                        the browser-mode site, with downloads/<the .deb>
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
rm -rf build/package/_CPack_Packages
deb=$(ls build/package/ivra_*_amd64.deb)
IVRA_DOWNLOADS="$PWD/build/package" npx vite build --outDir build/package/web --emptyOutDir \
  --logLevel warn
echo "Pacote: $deb"
echo "Site do modo navegador: build/package/web/"
