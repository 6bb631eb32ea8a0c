#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libbullet-dev libenet-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
  libspdlog-dev libcli11-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  redis-server libhiredis-dev libssl-dev
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
