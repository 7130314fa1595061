#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see `--help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target orcwatch
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # A throwaway data folder: the demonstration starts on level 1 every time and leaves any real
  # save alone.
  demo_dir="$(mktemp -d)"
  trap 'rm -rf "$demo_dir"' EXIT
  echo "No display found: a bot plays level 1 headless for 5 minutes of game time, one line a minute." >&2
  build/release/orcwatch --headless --fast --autoplay --seconds 300 --data-dir "$demo_dir"
  exit
fi
exec build/release/orcwatch "$@"
