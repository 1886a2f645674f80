#!/usr/bin/env bash
# Installs what the build and the tests need, with Debian's packages. Idempotent:
# it does nothing when everything is there, and never touches the apt configuration.
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev pkg-config
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  googletest libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev
  dpkg-dev locales python3
  wine wine64 xvfb xdotool x11-utils imagemagick ffmpeg procps
  # What Wine only recommends but its Direct3D, input and message boxes need on Xvfb:
  # OpenGL through Mesa's software renderer, the X extensions, and fonts.
  libgl1 libglx-mesa0 libgl1-mesa-dri libxcomposite1 libxcursor1 libxfixes3 libxi6
  libxinerama1 libxrandr2 libxrender1 libxxf86vm1 fonts-wine fonts-dejavu-core fonts-liberation
  # OCR of the statistics line in the picture test.
  tesseract-ocr tesseract-ocr-eng
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
