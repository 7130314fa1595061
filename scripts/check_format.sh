#!/usr/bin/env bash
# Fails when one of the project's own C++ files differs from what the repository's .clang-format makes
# of it. Lists the files; `clang-format -i FILE` mends one.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }
mapfile -t files < <(git ls-files -- 'engine/*' 'game/*' 'app/*' 'tests/*' 'bench/*' 2>/dev/null | grep -E '\.(cpp|h)$')
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(find engine game app tests bench -name '*.cpp' -o -name '*.h')
fi
# One run over every file; its complaints name the files (file:line:col: error: ...).
mapfile -t bad < <(clang-format --dry-run -Werror "${files[@]}" 2>&1 | grep -oE '^[^:]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "format: ${#bad[@]} file(s) not formatted with .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format: ok (${#files[@]} files)"
