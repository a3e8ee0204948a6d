#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format. Prints the files that differ and exits
# non-zero when there is one; changes nothing. CLANG_FORMAT names another binary.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "check-format: $clang_format not found (Debian: clang-format)" >&2
  exit 2
fi

# One clang-format per file, several at once; each prints the name of a file that differs.
mapfile -t unformatted < <(
  git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' |
    xargs -0 -r -n 1 -P "$(nproc)" sh -c \
      '"$0" --style=file --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' "$clang_format" |
    sort)

if [ "${#unformatted[@]}" -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "check-format: ${#unformatted[@]} file(s) differ from .clang-format (clang-format -i FILE mends one)" >&2
  exit 1
fi
echo "check-format: every C++ file matches .clang-format"
