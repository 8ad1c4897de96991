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
# is refused here, before anything is installed or built. Where ctest is not
# installed yet, the options of Debian 12's (3.25) are checked.
ctest_options=$(ctest --help 2> /dev/null | grep -E '^  -' | grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' || true)
if [ -z "$ctest_options" ]; then
  ctest_options=$(tr ' ' '\n' <<< "--add-notes --build-and-test --build-config --build-config-sample --build-exe-dir
    --build-generator --build-generator-platform --build-generator-toolset --build-makeprogram --build-noclean
    --build-nocmake --build-options --build-project --build-run-dir --build-target --build-two-config --dashboard
    --debug --exclude-regex --extra-submit --extra-verbose --fixture-exclude-any --fixture-exclude-cleanup
    --fixture-exclude-setup --force-new-ctest-process --group --help --http1 --interactive-debug-mode
    --label-exclude --label-regex --list-presets --max-width --no-compress-output --no-label-summary
    --no-subproject-summary --no-tests --output-junit --output-log --output-on-failure --overwrite --parallel
    --preset --print-labels --progress --quiet --repeat --repeat-until-fail --rerun-failed --resource-spec-file
    --schedule-random --script --script-new-process --show-only --stop-on-failure --stop-time --submit-index
    --test-action --test-command --test-dir --test-load --test-model --test-output-size-failed
    --test-output-size-passed --test-output-truncation --test-timeout --tests-information --tests-regex --timeout
    --tomorrow-tag --union --verbose --version -A -C -D -E -F -I -L -LE -M -N -O -Q -R -S -SP -T -U -V -VV -j" |
    grep -v '^ *$' | sed 's/^ *//')
fi
known() { grep -qxF -- "$1" <<< "$ctest_options"; }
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
