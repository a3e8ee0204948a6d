#!/bin/sh
# Runs a test inside its own D-Bus session with an unlocked gnome-keyring (a real Secret Service),
# in a throw-away HOME, so it passes on a machine without a desktop session.
set -eu
test_bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$HOME/.cache" "$HOME/.local/share/keyrings"
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  printf %s quorvanta-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$0"' "$test_bin"
