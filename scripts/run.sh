#!/usr/bin/env bash
# Builds Kinovo and runs its main job: the reconstruction of a shipped take on the command line,
# printing the subject's measurements. Pass a take id (130-139) or a take file to choose another.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"${KINOVO_JOBS:-2}" --target kinovo-solve
take=${1:-130}
./build/cli/kinovo-solve "$take"
./build/cli/kinovo-solve "$take" --metrics
