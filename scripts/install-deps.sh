#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need,
# and the packages named as arguments (scripts/fuzz.sh adds its compiler).
# Returns at once when everything is present already.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail
. "$(dirname "$0")/usage.sh"
answer_options "$@"

# OpenBLAS is for MUMPS alone, which the program opens in a namespace of its
# own: the system's BLAS and LAPACK stay the reference ones, which every
# program start loads (OpenBLAS there set up its threads at every start, and
# hung under an address-space limit). Set before the install too, so that the
# package never takes them over, not even for a moment.
blas_links=(
  "libblas.so.3-x86_64-linux-gnu:/usr/lib/x86_64-linux-gnu/blas/libblas.so.3"
  "liblapack.so.3-x86_64-linux-gnu:/usr/lib/x86_64-linux-gnu/lapack/liblapack.so.3"
)
keep_reference_blas() {
  local entry name path query
  for entry in "${blas_links[@]}"; do
    name=${entry%%:*}
    path=${entry#*:}
    [ -e "$path" ] || continue
    query=$(update-alternatives --query "$name" 2>/dev/null || true)
    if [ "$(sed -n 's/^Value: //p' <<<"$query")" != "$path" ]; then
      if [ "$(id -u)" -ne 0 ]; then
        echo "install-deps: $name should be $path; run as root to set it" >&2
        return 1
      fi
      update-alternatives --quiet --set "$name" "$path"
    elif [ "$(id -u)" -eq 0 ] && ! grep -q '^Status: manual' <<<"$query"; then
      # Pinned (manual), so that a later BLAS package leaves it.
      update-alternatives --quiet --set "$name" "$path"
    fi
  done
}

packages=(
  build-essential cmake ninja-build ccache mold pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5svg5-dev qttools5-dev-tools
  libcoin-dev libsoqt520-dev
  coinor-libclp-dev coinor-libcoinutils-dev libmumps-seq-dev libopenblas0-pthread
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
  keep_reference_blas
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
keep_reference_blas
apt-get install -y -qq --no-install-recommends "${missing[@]}"
keep_reference_blas
