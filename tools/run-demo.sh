#!/usr/bin/env bash
# Installs what is missing, builds the demo site and the app pointed at it, starts both.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${QUORVANTA_DEMO_PORT:-8471}"
build="$here/build-demo"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUORVANTA_SITE_ORIGIN="http://127.0.0.1:$port"
cmake --build "$build" --parallel "$(nproc)" --target quorvanta quorvanta_demosite
"$build/tests/fakesite/quorvanta_demosite" --port "$port" &
demo=$!
trap 'kill "$demo" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
"$build/src/quorvanta" "$@"
