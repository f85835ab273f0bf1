#!/usr/bin/env bash
# Writes what kinovo-solve gives for every real recording and every shipped take (--info,
# --markers, --joints, --angles, --bvh, --metrics) into a folder, so that two builds can be
# compared byte for byte: a restructuring that should change no result is checked with
#   scripts/compare-outputs.sh OLD_BUILD/cli/kinovo-solve /tmp/before
#   scripts/compare-outputs.sh build/cli/kinovo-solve /tmp/after
#   diff -r /tmp/before /tmp/after
# The real recordings are read from ../shared/realdata (and its labs/ folder) when it is there.
set -uo pipefail
solve=${1:?the kinovo-solve to run}
out=${2:?the folder to write into}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
inputs=("$@")
if [ ${#inputs[@]} -eq 0 ]; then
    for id in 130 131 132 133 134 135 136 137 138 139; do inputs+=("$id"); done
    for f in "$root"/../shared/realdata/*.c3d "$root"/../shared/realdata/labs/*.c3d \
             "$root"/../shared/realdata/labs/*.trc; do
        [ -f "$f" ] && inputs+=("$f")
    done
fi
for input in "${inputs[@]}"; do
    name=$(basename "$input")
    for method in default refined; do
        args=()
        [ "$method" = refined ] && args=(--method refined)
        dir="$out/$name.$method"
        mkdir -p "$dir"
        "$solve" "$input" "${args[@]}" --info --metrics > "$dir/info.txt" 2> "$dir/info.err"
        echo "exit $?" >> "$dir/info.err"
        "$solve" "$input" "${args[@]}" --markers "$dir/markers.csv" > /dev/null 2> "$dir/markers.err"
        "$solve" "$input" "${args[@]}" --joints "$dir/joints.csv" --angles "$dir/angles.csv" \
            --bvh "$dir/motion.bvh" > /dev/null 2> "$dir/motion.err"
        echo "exit $?" >> "$dir/motion.err"
    done
done
