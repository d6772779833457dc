#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, skipping the
# install (and the package index update) when every one is already there.
# With "editor": only what building and using the editor needs (the
# compiler, debugger, a console and a Chinese font; no test tools); with
# "windows": what the Windows cross-build and its Wine tests need; with
# "package": what making and checking the Debian package needs; with
# "screenshots": what scripts/screenshots.sh needs beside the editor.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libqscintilla2-qt6-dev libpcre2-dev libinih-dev libastyle-dev qt6-translations-l10n
  libgtest-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool xterm fonts-wqy-zenhei strace
  gdb
)
if [ "${1:-}" = editor ]; then
  packages=(build-essential cmake pkg-config
            qt6-base-dev libqscintilla2-qt6-dev libpcre2-dev libinih-dev libastyle-dev qt6-translations-l10n
            nlohmann-json3-dev
            xterm fonts-wqy-zenhei gdb)
elif [ "${1:-}" = windows ]; then
  packages=(g++-mingw-w64-x86-64-posix wine fonts-wine dpkg-dev locales libgtest-dev nlohmann-json3-dev cmake make xvfb xauth
            zip fonts-wqy-zenhei librsvg2-bin icoutils)
elif [ "${1:-}" = screenshots ]; then
  packages=(xvfb xauth xdotool x11-apps netpbm optipng fonts-wqy-zenhei g++ gdb)
elif [ "${1:-}" = package ]; then
  packages=(dpkg-dev lintian desktop-file-utils appstream debootstrap debian-archive-keyring gzip)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "lanque: missing packages: ${missing[*]}; run this as root (or with sudo) to install them." >&2
    exit 1
  fi
  echo "lanque: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
