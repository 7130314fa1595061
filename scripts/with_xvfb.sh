#!/usr/bin/env bash
# Runs a command with a virtual X display (Xvfb, Mesa's software renderer), for the client's
# tests and screenshots on machines without a screen:
#   scripts/with_xvfb.sh build/debug/orcwatch --frames 300 --screenshot shot.png
# Picks a free display number, waits until the server answers, and stops it afterwards.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is not installed (scripts/deps.sh test installs it)" >&2; exit 2; }
[ $# -gt 0 ] || { echo "usage: scripts/with_xvfb.sh COMMAND [ARGS...]" >&2; exit 2; }

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "with_xvfb: no free display number between :90 and :140" >&2; exit 2; }

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb: Xvfb :$display did not start" >&2; exit 2; }
  sleep 0.05
done

export DISPLAY=":$display"
export LIBGL_ALWAYS_SOFTWARE=1
"$@"
