#!/usr/bin/env bash
# Installs the Debian packages Orcwatch needs, and only those that are missing.
# Usage: scripts/deps.sh [build|test|bench|balance]   (each set includes the build set)
set -euo pipefail

build_pkgs=(
  g++ make cmake pkg-config python3
  libsdl2-dev libgles-dev libegl-dev libgl-dev libgl1-mesa-dri
  libimgui-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)
# `orcwatch balance --plot` draws its charts with gnuplot; the tests draw some too.
balance_pkgs=(gnuplot-nox)
test_pkgs=(xvfb xauth sqlite3 clang-format "${balance_pkgs[@]}")

want=("${build_pkgs[@]}")
case "${1:-build}" in
  build | bench) ;;
  test) want+=("${test_pkgs[@]}") ;;
  balance) want+=("${balance_pkgs[@]}") ;;
  *) echo "deps.sh: unknown package set '$1' (expected build, test, bench or balance)" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# The package lists may be absent on a fresh machine; refresh them only when an install is needed.
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/orcwatch-apt.log 2>&1 || { cat /tmp/orcwatch-apt.log >&2; exit 1; }
