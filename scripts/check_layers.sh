#!/usr/bin/env bash
# Fails when a layer includes one above it, or when headless code includes a device library.
set -u
root=${1:-.}
cd "$root" || exit 2
fail=0
report() { echo "layering: $1"; fail=1; }

hits=$(grep -rnE '#include\s*[<"](game|app)/' engine 2>/dev/null)
[ -n "$hits" ] && report "engine/ must not include game/ or app/:"$'\n'"$hits"
hits=$(grep -rnE '#include\s*[<"]app/' game 2>/dev/null)
[ -n "$hits" ] && report "game/ must not include app/:"$'\n'"$hits"
device='#include\s*[<"](SDL|GL/|GLES|EGL/|imgui|backends/imgui)'
hits=$(grep -rnE "$device" engine game app/headless 2>/dev/null)
[ -n "$hits" ] && report "only app/client may include SDL, GL or ImGui:"$'\n'"$hits"
[ $fail -eq 0 ] && echo "layering: ok"
exit $fail
