#!/usr/bin/env bash
# Installs what is missing, builds incrementally and runs build/zelk.
# With no arguments it runs the main job on the sample in examples/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
if [ $# -eq 0 ]; then
  set -- -v
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec ./build/zelk "$@"
