#!/usr/bin/env bash
# Installs the Debian package that scripts/package.sh built with apt on a new, minimal Debian 12
# system (debootstrap into a temporary folder), then starts "Ivra" there as a launcher does, from
# its .desktop entry, under Xvfb: the window opens its page, which stores the first workspace, and a
# second start hands over to the running copy. Needs root and Debian's mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build/package/ivra_*_amd64.deb)
mirror=${IVRA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$(mktemp -d /tmp/ivra-apt-root.XXXXXX)
mounts=(proc sys dev dev/pts dev/shm)

# The processes started inside the new system (their root is its folder), or only those of one
# program name.
processes_inside() {
  local entry
  for entry in /proc/[0-9]*; do
    [[ $(readlink "$entry/root" 2>/dev/null) == "$root" ]] || continue
    [[ -z ${1:-} || $(cat "$entry/comm" 2>/dev/null) == "$1" ]] && echo "${entry#/proc/}"
  done
  return 0
}

cleanup() {
  local inside
  mapfile -t inside < <(processes_inside)
  ((${#inside[@]} == 0)) || kill "${inside[@]}" 2>/dev/null || true
  sleep 1
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "$root/${mounts[i]}" 2>/dev/null || true
  done
  # Only a root with nothing mounted in it is removed.
  if ! grep -qF " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT

# A machine that refuses bind mounts (a container without the right) cannot host the new system.
mkdir "$root/probe"
if ! mount --bind "$root/probe" "$root/probe" 2>/dev/null; then
  echo "Instalação com apt não conferida: esta máquina não permite montagens (mount --bind)."
  exit 0
fi
umount "$root/probe"
rmdir "$root/probe"

if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null
fi

echo "== Debian 12 mínimo em $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
for mount_point in "${mounts[@]}"; do mount --bind "/$mount_point" "$root/$mount_point"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

echo "== apt install ./$(basename "$deb")"
chroot "$root" bash -c "apt-get update -q >/dev/null &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./tmp/$(basename "$deb") >/dev/null"
# What the check needs besides the program: a screen, a session bus, the launcher and sqlite3.
chroot "$root" bash -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  --no-install-recommends xvfb xauth dbus-x11 libglib2.0-bin sqlite3 >/dev/null"

echo "== Ivra aberto pelo lançador"
cat >"$root/tmp/launch.sh" <<'EOF'
set -euo pipefail
export HOME=/root XDG_RUNTIME_DIR=/tmp/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
Xvfb :77 -screen 0 1280x900x24 -nolisten tcp &
export DISPLAY=:77
sleep 1
eval "$(dbus-launch --sh-syntax)"
launcher=/usr/share/applications/app.ivra.workspace.desktop
database=$HOME/.local/share/app.ivra.workspace/ivra.sqlite3
gio launch "$launcher"
for _ in $(seq 120); do
  sqlite3 "$database" "SELECT revision FROM workspace" 2>/dev/null | grep -q . && break
  sleep 0.5
done
status=0
if ! sqlite3 "$database" "SELECT revision FROM workspace" | grep -q .; then
  echo "a página não gravou o workspace" >&2
  status=1
fi
# A second start from the launcher hands over to the running copy.
gio launch "$launcher"
sleep 3
exit "$status"
EOF
timeout 180 chroot "$root" bash /tmp/launch.sh
copies=$(processes_inside ivra | wc -l)
if [[ $copies != 1 ]]; then
  echo "esperada uma cópia em execução após a segunda abertura, há $copies" >&2
  exit 1
fi
echo "Instalação com apt conferida: $deb"
