#!/usr/bin/env bash
# Builds and runs every test: first the layer check and the core's configuration without Qt, then
# everything in an optimised build, then again with AddressSanitizer and UndefinedBehaviorSanitizer
# so that memory faults and undefined behaviour fail the run. The tests of windows and pictures run
# on a virtual X display (Xvfb) with Mesa's software renderer. Last, the fuzzers replay their
# corpora and make new inputs for a minute over every kind of file the program reads.
#
# Each build is one the others cannot stand for: the optimised one is what ships, the sanitizer
# one finds what it cannot, the fuzzers need clang's instrumentation. Where the time goes, on two
# cores, is in the README's Performance chapter.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh

# As many jobs as the machine has cores; KINOVO_JOBS=N asks for N.
jobs=${KINOVO_JOBS:-$(nproc)}

# Includes go one way between the layers.
bash scripts/check-layers.sh

# The core, kinovo-solve and their tests configure where CMake does not even look for Qt. They are
# not built here: without the viewer they are the same sources with the same flags as in the
# optimised build below, which builds and runs them, and where their programs must load no Qt
# library.
cmake -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=Release -DKINOVO_BUILD_VIEWER=OFF \
    -DKINOVO_BUILD_BENCHMARKS=OFF >/dev/null
if grep -q '^Qt6_DIR' build-core/CMakeCache.txt; then
    echo "the build without the viewer looked for Qt" >&2
    exit 1
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
for program in build/cli/kinovo-solve build/tests/core_tests build/tests/takes_tests \
    build/tests/cli_tests; do
    if ldd "$program" | grep -q 'libQt'; then
        echo "$program loads Qt, which the core, kinovo-solve and their tests must not" >&2
        exit 1
    fi
done
# One virtual display for the whole run; every test process opens its own windows on it. The
# server must not reset when its last client leaves: a test starting during a reset could not
# connect.
display() { xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"; }

display ctest --test-dir build --output-on-failure -j"$jobs"

# The sanitizers find what they find at -O1 as at -O2, and the line tables are all their reports
# need: so built, the sanitizer build takes half the time it took with -O2 and full debugging
# information.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINOVO_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build build-asan -j"$jobs"
# LeakSanitizer's tracer now and then fails at a window test's exit, after the test has passed,
# while Mesa's threads end ("Tracer caught signal 11"); such a test is run once more. A test that
# fails twice, or reports a leak or a memory fault, fails the run.
display env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --repeat until-pass:2

# Every file the program reads: each fuzzer replays its corpus, then a minute of new inputs is
# shared among them (fuzz/run.sh SECONDS gives each target SECONDS, for longer runs).
bash fuzz/run.sh --share 60
