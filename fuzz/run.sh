#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz
# and runs each on a copy of its seed corpus: every input of the corpus is replayed first, then new
# inputs are made for the time given. Fails on any crash, leak, timeout, out-of-memory or sanitizer
# report; the input that caused it is kept in build-fuzz/artifacts/. Prints each target's
# executions per second.
#
#   bash fuzz/run.sh 3600          # a long run: an hour of new inputs for each target
#   bash fuzz/run.sh --share 60    # the test command's: a minute of new inputs in all, shared
#                                  # among the targets by the cores that run them side by side
#
# KINOVO_FUZZ_JOBS (default: one per core) fuzzers run at a time, one core each; KINOVO_JOBS
# (default: one per core) jobs build them.
set -euo pipefail
cd "$(dirname "$0")/.."

share=0
if [ "${1:-}" = "--share" ]; then
    share=1
    shift
fi
seconds=${1:-60}
jobs=${KINOVO_FUZZ_JOBS:-$(nproc)}
build_jobs=${KINOVO_JOBS:-$(nproc)}

packages=(clang libclang-rt-14-dev cmake ninja-build libgsl-dev libassimp-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    $sudo apt-get install -y "${missing[@]}"
fi

# The same library targets as the programs, built with the fuzzer's instrumentation.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKINOVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$build_jobs" --target kinovo_fuzzers

# target, max_len: 1 MB takes; capture files at 64 KB, enough for every section and several
# frames (a larger input only repeats frames); the others well above any real file of their kind.
targets=("take 1048576" "c3d 65536" "trc 65536" "mapping 65536" "landmarks 20000" "effect 65536"
    "xfile 65536")

# Shared, the time goes round: with J targets running at a time, each of the N targets gets
# SECONDS * J / N (at most SECONDS), so the fuzzing as a whole takes about SECONDS.
if [ "$share" -eq 1 ]; then
    side_by_side=$((jobs < ${#targets[@]} ? jobs : ${#targets[@]}))
    seconds=$((seconds * side_by_side / ${#targets[@]}))
    [ "$seconds" -ge 1 ] || seconds=1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/build-fuzz/artifacts"
mkdir -p "$artifacts"

run_one() {
    local name=$1 max_len=$2
    local corpus="$work/corpus/$name"
    mkdir -p "$corpus"
    cp -r "fuzz/corpus/$name/." "$corpus/"
    local dict=()
    [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
    # The temporary files of the mesh target go to the work folder too.
    TMPDIR="$work" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS=suppressions="$PWD/fuzz/lsan.supp" \
        "build-fuzz/fuzz/${name}_fuzzer" "$corpus" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$artifacts/${name}-" \
        >"$work/$name.log" 2>&1
}

declare -A pids
failed=0
report() {
    local name=$1 rc=$2 log="$work/$1.log"
    local execs per_sec
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    per_sec=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    printf '%-10s %4ss  %10s runs  %8s exec/s  ' "$name" "$seconds" "${execs:-?}" "${per_sec:-?}"
    if [ "$rc" -eq 0 ]; then
        echo "ok"
    else
        echo "FAILED (exit $rc)"
        failed=1
        grep -E -A40 "ERROR: |runtime error|_fuzzer: |Test unit written" "$log" | head -80 || tail -40 "$log"
    fi
}

running=()
for entry in "${targets[@]}"; do
    read -r name max_len <<<"$entry"
    run_one "$name" "$max_len" &
    pids[$name]=$!
    running+=("$name")
    if [ ${#running[@]} -ge "$jobs" ]; then
        rc=0; wait "${pids[${running[0]}]}" || rc=$?
        report "${running[0]}" "$rc"
        running=("${running[@]:1}")
    fi
done
for name in "${running[@]}"; do
    rc=0; wait "${pids[$name]}" || rc=$?
    report "$name" "$rc"
done

if [ "$failed" -ne 0 ]; then
    echo "fuzzing found a fault; the inputs are in $artifacts"
    exit 1
fi
echo "fuzzing: every target replayed its corpus and ran ${seconds}s of new inputs without a fault"
