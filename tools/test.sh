#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVANTA_TEST_BUILD_DIR:-$here/build-test}"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug ${QUORVANTA_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$(nproc)"
if [ -x "$here/tools/check-windows.sh" ]; then
  "$here/tools/check-windows.sh"
fi
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
# A short run of the mapper fuzz target (about 30 s); tools/fuzz.sh SECONDS runs it longer.
"$here/tools/fuzz.sh" 30
