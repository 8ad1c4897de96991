#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
#   ./test.sh
set -euo pipefail
. "$(dirname "$0")/scripts/usage.sh"
answer_options "$@"
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure --timeout 600 -j "$jobs"
