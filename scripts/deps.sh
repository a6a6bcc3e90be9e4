#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config ccache
  libogre-1.12-dev libmygui-dev libsdl2-dev libopenal-dev libvorbis-dev
  libbullet-dev libbullet-extras-dev libtinyxml2-dev libboost-thread-dev libboost-system-dev
  libenet-dev rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core gettext python3 lld
  universal-ctags  # scripts/unity-clashes.py, a test of the unity build
  clang libclang-rt-14-dev llvm)  # the fuzz targets: libFuzzer with ASan and UBSan, reports with lines
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
