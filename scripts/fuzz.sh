#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined
# behaviour sanitizers) in build-fuzz/ and runs each for the given number of
# seconds (default 60), starting from its seeds in fuzz/seeds/<target>.
#   scripts/fuzz.sh [seconds per target] [target...]
# Targets: project (the project reader, plain and compressed, then save and
# reopen), uncompress (-u), compress (the -c/-u pair), dxf (the DXF reader),
# definitions (the structural definitions' CSV reader), partialfactors (the
# partial-safety-factor sets' CSV reader), outline (the XML outline import).
# New inputs found go to
# build-fuzz/corpus/<target>; an input that crashes or hangs is written to
# build-fuzz/findings/<target>. Once mended, copy it into fuzz/regressions/<target>:
# the suite replays that folder in every build.
set -euo pipefail
. "$(dirname "$0")/usage.sh"
answer_options "$@"
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(project uncompress compress dxf definitions partialfactors outline)
scripts/install-deps.sh clang libfuzzer-14-dev libclang-rt-14-dev
jobs=${JOBS:-4}
folder=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
if [ ! -f $folder/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B $folder -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELK_FUZZ=ON -DZELK_BUILD_TESTS=OFF -DZELK_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build $folder -j "$jobs" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# An input that leaks is a finding too; leaks inside third-party libraries
# are suppressed as in the sanitizer script.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
found=0
for target in "${targets[@]}"; do
  corpus=$folder/corpus/$target
  findings=$folder/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== $target: $seconds s"
  status=0
  "$folder/fuzz_$target" "$corpus" "fuzz/seeds/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
    > "$folder/$target.log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==ERROR|SUMMARY|Test unit written|.*Timeout)" \
    "$folder/$target.log" || true
  if [ "$status" -ne 0 ]; then
    echo "   $target stopped with $status: see $folder/$target.log"
    found=1
  fi
done
echo "Findings, if any: $folder/findings/"
exit $found
