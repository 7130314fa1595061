#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see `--help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target orcwatch
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless for 60 seconds of game time." >&2
  exec build/release/orcwatch --headless --seconds 60
fi
exec build/release/orcwatch "$@"
