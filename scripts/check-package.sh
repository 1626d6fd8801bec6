#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built: its contents, the launcher and the
# AppStream metadata, and that the packaged program starts from an unpacked root under Xvfb,
# opens its page (which stores the first workspace) and keeps to one running copy.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build/package/ivra_*_amd64.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Conteúdo de $deb"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/ivra ./usr/share/applications/app.ivra.workspace.desktop \
  ./usr/share/metainfo/app.ivra.workspace.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/app.ivra.workspace.svg \
  ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256,512x512}/apps/app.ivra.workspace.png; do
  grep -qxF "$path" <<<"$contents" || { echo "falta no pacote: $path" >&2; exit 1; }
done
for field in Depends Section; do
  dpkg-deb -f "$deb" "$field" | grep -q . || { echo "campo vazio: $field" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libwebkit2gtk-4.1 || { echo "Depends sem WebKitGTK" >&2; exit 1; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/app.ivra.workspace.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/app.ivra.workspace.metainfo.xml" >/dev/null
grep -qx "Exec=ivra" "$root/usr/share/applications/app.ivra.workspace.desktop"

echo "== O programa empacotado abre sob Xvfb"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$work/config" WEBKIT_DISABLE_COMPOSITING_MODE=1
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
database="$XDG_DATA_HOME/app.ivra.workspace/ivra.sqlite3"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  for _ in $(seq 120); do
    [[ -f "$2" ]] && sqlite3 "$2" "SELECT revision FROM workspace" 2>/dev/null | grep -q . && break
    kill -0 "$pid" 2>/dev/null || { echo "o programa terminou antes de abrir a página" >&2; exit 1; }
    sleep 0.5
  done
  sqlite3 "$2" "SELECT revision FROM workspace" | grep -q . || { echo "a página não gravou o workspace" >&2; kill "$pid"; exit 1; }
  # A second start hands over to the running copy and exits 0.
  timeout 20 "$1" || { echo "a segunda cópia não terminou com 0" >&2; kill "$pid"; exit 1; }
  kill -0 "$pid" || { echo "a primeira cópia terminou" >&2; exit 1; }
  kill "$pid"; wait "$pid" 2>/dev/null || true
' _ "$root/usr/bin/ivra" "$database"
echo "Pacote conferido: $deb"
