#!/usr/bin/env bash
# Installs what is missing, builds the program (only it: ./test.sh builds
# the test programs) and runs build/zelk.
# With no arguments it runs the main job: the sample project of examples/,
# executed headless in a scratch copy under build/sample/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh zelk
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
if [ $# -eq 0 ]; then
  mkdir -p build/sample
  cp examples/slab.zelk build/sample/slab.zelk
  ./build/zelk -v
  exec ./build/zelk -x build/sample/slab.zelk
fi
exec ./build/zelk "$@"
