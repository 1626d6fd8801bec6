#!/usr/bin/env bash
# Sets up, builds and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<'MSG'
Não há tela gráfica disponível (DISPLAY e WAYLAND_DISPLAY estão vazias), então a janela do Ivra
não pode ser aberta aqui. O programa foi compilado em build/release/host/ivra.

Para usar o Ivra no navegador, rode:
  npx vite preview --outDir dist --port 4173
e abra http://localhost:4173/ no navegador.
MSG
  exit 1
fi
exec build/release/host/ivra
