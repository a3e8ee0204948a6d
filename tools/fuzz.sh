#!/usr/bin/env bash
# Builds the mapper fuzz target with clang (its own build folder) and runs it.
# Usage: tools/fuzz.sh [seconds]   (default 30); findings are written to the current folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="${QUORVANTA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUORVANTA_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzz_mappers
# New inputs go to a scratch folder; the seed corpus in the repository stays as it is.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/fuzz/fuzz_mappers" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
    -rss_limit_mb=2048 -print_final_stats=1 "$work" "$here/fuzz/corpus/mappers"
