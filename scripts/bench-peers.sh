#!/usr/bin/env bash
# Solves programmes written by bench_slab (full-precision free MPS) with the
# open LP solvers that install from this machine's registries, one run each,
# and prints one table of solver, CPU seconds, wall seconds and objective:
#   clp     (Debian coinor-clp): dual simplex, primal simplex, barrier, each after presolve
#   glpsol  (Debian glpk-utils): simplex, interior point
#   HiGHS   (npm package "highs", a pinned release, WebAssembly), on the CPLEX LP text that glpsol writes
# HiGHS is installed into a folder of its own (HIGHS_DIR, default
# build/peers-highs beside this script's project), never into the project.
#
# Usage: scripts/bench-peers.sh FILE.mps...   (PEER_LIMIT: seconds per run, default 600)
set -euo pipefail
. "$(dirname "$0")/usage.sh"
answer_options "$@"

if [ $# -eq 0 ]; then
    echo "usage: $0 FILE.mps..." >&2
    exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
limit="${PEER_LIMIT:-600}"
highs_dir="${HIGHS_DIR:-$root/build/peers-highs}"
# One known release: npm checks the package against the registry's integrity
# hash, and the figures stay comparable between runs.
highs_version="1.15.4"

need=()
command -v clp > /dev/null || need+=(coinor-clp)
command -v glpsol > /dev/null || need+=(glpk-utils)
command -v node > /dev/null || need+=(nodejs npm)
if [ ${#need[@]} -gt 0 ]; then
    echo "installing ${need[*]}" >&2
    apt-get install -y "${need[@]}" > /dev/null
fi
if ! grep -qs "\"version\": \"$highs_version\"" "$highs_dir/node_modules/highs/package.json"; then
    mkdir -p "$highs_dir"
    echo "installing highs into $highs_dir" >&2
    (cd "$highs_dir" && npm install --no-save --no-audit --no-fund --silent "highs@$highs_version" > /dev/null)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/highs.js" << 'EOF'
// Solves a CPLEX LP file with HiGHS; prints "CPU-seconds wall-seconds objective|status".
const fs = require('fs');
const path = process.argv[2];
require(process.argv[3])().then((highs) => {
    const text = fs.readFileSync(path, 'utf8');
    const wall = process.hrtime.bigint();
    const cpu = process.cpuUsage();
    let answer;
    try {
        const solution = highs.solve(text, {});
        answer = solution.Status === 'Optimal' ? String(solution.ObjectiveValue) : solution.Status;
    } catch (error) {
        answer = 'failed';
    }
    const used = process.cpuUsage(cpu);
    const seconds = Number(process.hrtime.bigint() - wall) / 1e9;
    console.log(((used.user + used.system) / 1e6).toFixed(2) + ' ' + seconds.toFixed(2) + ' ' + answer);
});
EOF

# Runs a command under the limit; prints "CPU wall" and leaves its output in $work/out.
timed() {
    local status=0
    /usr/bin/time -f "%U %S %e" -o "$work/time" timeout "$limit" "$@" > "$work/out" 2>&1 || status=$?
    tail -1 "$work/time" | awk '{ printf "%.2f %.2f", $1 + $2, $3 }' 2> /dev/null || printf -- "- -"
    return $status
}

row() { printf "| %s | %s | %s | %s | %s |\n" "$1" "$2" "$3" "$4" "$5"; }

# What a run that did not end normally came to: the limit (timeout's 124), or how it failed.
ended() {
    case "$1" in
        124) echo "stopped after $limit s" ;;
        13[0-9] | 14[0-9] | 15[0-9]) echo "crashed (signal $(($1 - 128)))" ;;
        *) echo "failed (exit $1)" ;;
    esac
}

echo "| programme | solver | CPU s | wall s | objective |"
echo "|---|---|---|---|---|"
for file in "$@"; do
    name="$(basename "$file")"
    for method in dualS primalS barrier; do
        status=0
        times=$(timed clp "$file" -$method) || status=$?
        if [ $status -eq 0 ]; then
            objective=$(sed -n 's/^Optimal objective \([^ ]*\).*/\1/p' "$work/out" | tail -1)
            row "$name" "clp -$method" ${times} "${objective:-not optimal}"
        else
            row "$name" "clp -$method" ${times} "$(ended $status)"
        fi
    done
    for method in simplex interior; do
        extra=()
        [ $method = interior ] && extra=(--interior)
        status=0
        times=$(timed glpsol --freemps "$file" "${extra[@]}" -o "$work/glpk.txt") || status=$?
        if [ $status -eq 0 ]; then
            objective=$(sed -n 's/^Objective: *[^=]*= *\([^ ]*\).*/\1/p' "$work/glpk.txt" | head -1)
            verdict=$(sed -n 's/^Status: *\(.*\)/\1/p' "$work/glpk.txt" | head -1)
            [ "$verdict" = OPTIMAL ] || objective="${verdict:-failed}"
            row "$name" "glpsol $method" ${times} "$objective"
        else
            row "$name" "glpsol $method" ${times} "$(ended $status)"
        fi
    done
    glpsol --freemps "$file" --check --wlp "$work/programme.lp" > /dev/null
    status=0
    timeout "$limit" node "$work/highs.js" "$work/programme.lp" "$highs_dir/node_modules/highs" > "$work/highs.out" ||
        status=$?
    if [ $status -eq 0 ]; then
        read -r cpu wall objective < "$work/highs.out"
        row "$name" "HiGHS (wasm)" "$cpu" "$wall" "$objective"
    else
        row "$name" "HiGHS (wasm)" - - "$(ended $status)"
    fi
done
