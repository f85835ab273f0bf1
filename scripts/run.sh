#!/usr/bin/env bash
# Builds Kinovo and starts the viewer. A take file given as the argument is opened at start.
# Without a display (a server, a container), run it on a virtual one: xvfb-run -a bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"${KINOVO_JOBS:-$(nproc)}" --target kinovo kinovo-solve kinovo-render
# The viewer reads its effect and body files from the working directory: the build lays them there.
cd build/ui
exec ./kinovo "$@"
