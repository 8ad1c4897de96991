#!/usr/bin/env bash
# Runs test programs whole, several copies at once, for a number of rounds,
# in the environment CTest gives them (offscreen, or under xvfb-run): a test
# that passes alone and fails beside others, as on a loaded CI machine, shows
# here. Each copy under xvfb-run gets a display number of its own, since
# xvfb-run -a can hand copies started at once the same one.
#
#   scripts/loaded-runs.sh [-c COPIES] [-r ROUNDS] [-t SECONDS] [PROGRAM...]
#
# PROGRAM is a test program's name (test_clv, test_zelk_window, ...); without
# one, every window test program and test_kernel_app. Logs are kept in
# build/loaded-runs/. Ends with 1 when any copy failed or timed out.
set -uo pipefail
. "$(dirname "$0")/usage.sh"
copies=8
rounds=5
limit=1800
# getopts knows no long options: it would read --help as -, h, e, l, p.
for argument in "$@"; do
  case $argument in
    --help) usage; exit 0 ;;
    --) break ;;
    --*) refuse_option "$argument" ;;
  esac
done
while getopts ":c:r:t:h" option; do
  case $option in
    c) copies=$OPTARG ;;
    r) rounds=$OPTARG ;;
    t) limit=$OPTARG ;;
    h) usage; exit 0 ;;
    :) echo "$(basename "$0"): option -$OPTARG needs a value" >&2; exit 2 ;;
    *) refuse_option "-$OPTARG" ;;
  esac
done
shift $((OPTIND - 1))
cd "$(dirname "$0")/.."
source_dir=$(pwd)
build=$source_dir/build

# Where each program lives and how CTest starts it.
declare -A path=(
  [test_clv]=tests/clv/test_clv
  [test_clv_solve]=tests/clv/test_clv_solve
  [test_clv_model]=tests/clv/test_clv_model
  [test_clv_image]=tests/clv/image/test_clv_image
  [test_clv_viewer]=tests/clv/viewer/test_clv_viewer
  [test_kernel_app]=tests/kernel/test_kernel_app
  [test_lo_window]=tests/lo/window/test_lo_window
  [test_report_window]=tests/report/test_report_window
  [test_so_render]=tests/so/render/test_so_render
  [test_zelk_explorer]=tests/zelk/explorer/test_zelk_explorer
  [test_zelk_window]=tests/zelk/window/test_zelk_window
)
declare -A screen=(
  [test_clv_image]=default
  [test_so_render]=default
  [test_clv_viewer]="-screen 0 1600x1200x24"
  [test_zelk_explorer]="-screen 0 1600x1200x24"
  [test_zelk_window]="-screen 0 1600x1200x24"
)
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(test_clv test_clv_solve test_clv_model test_clv_image test_clv_viewer test_kernel_app
            test_lo_window test_report_window test_so_render test_zelk_explorer test_zelk_window)
fi
for program in "${programs[@]}"; do
  if [ -z "${path[$program]:-}" ] || [ ! -x "$build/${path[$program]}" ]; then
    echo "loaded-runs: no program $program in $build" >&2
    exit 66
  fi
done
xvfb=$(command -v xvfb-run || true)

# A first display number whose next COPIES numbers are all free.
free_displays() {
  local base
  for base in $(seq 400 20 900); do
    local taken=0
    for ((n = base; n < base + copies; ++n)); do
      [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && taken=1
    done
    [ $taken -eq 0 ] && { echo "$base"; return; }
  done
  echo 400
}

logs=$build/loaded-runs
mkdir -p "$logs"
failed=0
for program in "${programs[@]}"; do
  binary=$build/${path[$program]}
  for ((round = 1; round <= rounds; ++round)); do
    base=$(free_displays)
    pids=()
    started=$(date +%s)
    for ((copy = 1; copy <= copies; ++copy)); do
      log=$logs/$program.$round.$copy.log
      if [ -n "${screen[$program]:-}" ] && [ -n "$xvfb" ]; then
        arguments=(-n $((base + copy)))
        [ "${screen[$program]}" != default ] && arguments+=(-s "${screen[$program]}")
        ZELK_SOURCE_DIR=$source_dir timeout -k 10 "$limit" "$xvfb" "${arguments[@]}" \
          env QT_QPA_PLATFORM=xcb "$binary" >"$log" 2>&1 &
      else
        QT_QPA_PLATFORM=offscreen ZELK_SOURCE_DIR=$source_dir timeout -k 10 "$limit" "$binary" >"$log" 2>&1 &
      fi
      pids+=($!)
    done
    passed=0
    summary=""
    for ((copy = 1; copy <= copies; ++copy)); do
      wait "${pids[$((copy - 1))]}"
      code=$?
      if [ $code -eq 0 ]; then
        passed=$((passed + 1))
      else
        failed=1
        log=$logs/$program.$round.$copy.log
        names=$(grep -E '^\[  FAILED  \] [A-Za-z_0-9/.]+ \(' "$log" | awk '{print $4}' | tr '\n' ' ')
        [ $code -eq 124 ] && names="timed out after ${limit} s, in $(grep '^\[ RUN' "$log" | tail -1 | awk '{print $4}') $names"
        summary+=$'\n'"  copy $copy: exit $code ${names}(see $log)"
      fi
    done
    echo "$program round $round: $passed of $copies passed in $(($(date +%s) - started)) s$summary"
  done
done
exit $failed
