#!/usr/bin/env bash
# Installs everything the project needs on a Debian 12 machine (run as root): the Debian packages
# for the host, its tests and the browser tests, and the npm packages of the UI.
# Quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libnotify-dev
  libsqlite3-dev sqlite3 libsimdjson-dev nlohmann-json3-dev libhowardhinnant-date-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth webkit2gtk-driver dbus dbus-x11 python3-dbusmock
  chromium fonts-dejavu-core
  librsvg2-bin desktop-file-utils appstream
)

missing=()
for pkg in "${DEBIAN_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Instalando pacotes do sistema: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi

# Node.js 20.19 or newer comes with the machine; Debian's own nodejs (18) is too old for Vite, so
# it is only a last resort where no Node.js is installed at all.
if ! command -v node >/dev/null; then
  apt-get install -y -q --no-install-recommends nodejs npm
fi

# npm ci only when the lock file changed since the last install.
stamp=node_modules/.ivra-lock-stamp
if [[ ! -f $stamp ]] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
