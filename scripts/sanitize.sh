#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ (configured once) and runs the whole suite there with leak
# detection on. Any heap error, undefined behaviour or leak fails its test.
# Leaks inside third-party libraries are suppressed by
# scripts/lsan-suppressions.txt, which names libraries only, never our code.
# Extra arguments go to ctest (for example -R kernel_project).
#   scripts/sanitize.sh [CTEST ARGUMENT...]
set -euo pipefail
. "$(dirname "$0")/usage.sh"
# ctest passes over an option it does not know: one its help does not list
# is refused here, before the build (none is checked before ctest is
# installed).
ctest_options=$(ctest --help 2> /dev/null | grep -E '^  -' | grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' || true)
known() { [ -z "$ctest_options" ] || grep -qxF -- "$1" <<< "$ctest_options"; }
for argument in "$@"; do
  case $argument in
    -h | --help) usage; exit 0 ;;
    --*) known "${argument%%=*}" || refuse_option "$argument" ;;
    # A short option may carry its value: -j8.
    -*) known "${argument:0:2}" || refuse_option "$argument" ;;
  esac
done
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-4}
folder=build-sanitize
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f $folder/build.ninja ]; then
  cmake -S . -B $folder -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELK_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build $folder -j "$jobs"

# The programs the end-to-end tests start inherit these.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd $folder
# A failure here still lets the second pass run: the script fails at the end.
status=0
ctest -j "$jobs" --timeout 1800 --output-on-failure -LE opengl "$@" || status=$?

# The programs that draw through OpenGL under Xvfb load the Mesa driver, which
# is unloaded before the leak report, so its allocations reach the report
# without a module name no suppression can match: these run with heap and
# undefined-behaviour checks but without leak detection. Coin's PostScript
# export frees with a sized delete that does not match its new, hence no
# size-mismatch check here either.
export ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1:new_delete_type_mismatch=0:suppressions=$PWD/../scripts/asan-suppressions.txt"
ctest -j "$jobs" --timeout 1800 --output-on-failure -L opengl "$@" || status=$?
exit $status
