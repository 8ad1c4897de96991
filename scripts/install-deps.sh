#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need,
# and the packages named as arguments (scripts/fuzz.sh adds its compiler).
# Returns at once when everything is present already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5svg5-dev qttools5-dev-tools
  libcoin-dev libsoqt520-dev
  coinor-libclp-dev coinor-libcoinutils-dev libmumps-seq-dev
  libqhull-dev
  libpng-dev libgif-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 xvfb xauth libgl1-mesa-dri view3dscene
  pandoc python3-html5lib poppler-utils imagemagick ffmpeg
  qt5-assistant qhelpgenerator-qt5 libqt5sql5-sqlite
  python3-ezdxf ghostscript asymptote glpk-utils
  "$@"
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

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
