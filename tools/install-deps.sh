#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and fetches the
# bundled Persian font. Idempotent: a second run only checks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-declarative-dev qt6-declarative-private-dev qt6-declarative-dev-tools qt6-svg-dev qt6-httpserver-dev qt6-tools-dev-tools
  qcoro-qt6-dev libmpv-dev qtkeychain-qt6-dev libqrencode-dev nlohmann-json3-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qttest qml6-module-qtqml-workerscript
  qml6-module-qtquick-templates qml6-module-qtquick-shapes qml6-module-qtquick-dialogs
  qml6-module-qt5compat-graphicaleffects qml6-module-qt-labs-platform qml6-module-qt-labs-folderlistmodel
  libx11-dev libglx-dev
  ffmpeg xvfb xauth libgl1-mesa-dri
  gnome-keyring dbus dbus-x11 imagemagick zbar-tools
  xdotool
  g++-mingw-w64-x86-64
  qt6-translations-l10n
  clang clang-format lld
  mpv python3-fonttools
  curl
)

# npm fetches the font; a machine without Node.js gets Debian's.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

fonts="$here/assets/fonts"
if [ ! -f "$fonts/Vazirmatn-Regular.ttf" ]; then
  tmp="$(mktemp -d)"
  (cd "$tmp" && npm pack --silent vazirmatn@33.0.3 >/dev/null && tar xzf vazirmatn-33.0.3.tgz)
  mkdir -p "$fonts"
  for w in Regular Medium Bold; do cp "$tmp/package/fonts/ttf/Vazirmatn-$w.ttf" "$fonts/"; done
  cp "$tmp/package/OFL.txt" "$fonts/OFL.txt" 2>/dev/null || true
  rm -rf "$tmp"
fi

# The player's caption fonts, renamed from the bundled faces.
/usr/bin/python3 "$here/tools/make-caption-fonts.py" "$fonts"
