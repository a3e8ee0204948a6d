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
# The app starts once the site has answered a real request, not merely accepted a connection.
answered=""
for _ in $(seq 100); do
  if { exec 3<>"/dev/tcp/127.0.0.1/$port"; } 2>/dev/null; then
    printf 'GET /wp-json/site/v1/route/homePage HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
    status="$(head -n 1 <&3 || true)"
    exec 3<&-
    case "$status" in "HTTP/1."?" 200"*) answered=1; break ;; esac
  fi
  sleep 0.1
done
[ -n "$answered" ] || { echo "the demo site did not answer on port $port" >&2; exit 1; }
"$build/src/quorvanta" "$@"
