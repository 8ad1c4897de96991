#!/usr/bin/env bash
# Configures (once) and builds in build/: the targets named, or everything.
#   scripts/build.sh [TARGET...]
set -euo pipefail
. "$(dirname "$0")/usage.sh"
answer_options "$@"
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
jobs=$(nproc 2>/dev/null || echo 2)
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build build -j "$jobs" "${targets[@]}"
