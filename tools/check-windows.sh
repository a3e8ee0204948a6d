#!/usr/bin/env bash
# Compiles every Windows-only source (src/**/*_win.cpp) with the mingw-w64 cross compiler, so the
# Win32 code paths are at least type-checked on a Linux machine. Those files hold no Qt types.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cxx="${QUORVANTA_MINGW_CXX:-x86_64-w64-mingw32-g++}"
command -v "$cxx" >/dev/null 2>&1 || { echo "check-windows: $cxx not found (tools/install-deps.sh installs it)" >&2; exit 1; }

mapfile -t sources < <(find "$here/src" -name '*_win.cpp' | sort)
# Plain C++ helpers shared by every platform that lean on compiler extensions.
sources+=("$here/src/core/utils/type_name.cpp")
if [ "${#sources[@]}" -eq 0 ]; then
  echo "check-windows: no Windows sources"
  exit 0
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0
for src in "${sources[@]}"; do
  rel="${src#"$here"/}"
  if "$cxx" -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -I"$here/src" \
       -c "$src" -o "$out/$(echo "$rel" | tr '/' '_').o"; then
    echo "check-windows: ok $rel"
  else
    echo "check-windows: FAILED $rel" >&2
    failed=1
  fi
done
exit "$failed"
