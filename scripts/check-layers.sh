#!/usr/bin/env bash
# Fails when a file includes a header against the one-way direction of the layers:
#
#   core       only core (and neither Qt nor OpenGL)
#   document   core, document (no Qt at all)
#   render     core, render; inside render, graphics, skin, camera and video stand on their own,
#              export on the skin alone, and only scene draws on the others
#   ui         core, document, render, ui, resources
#   cli        core, render, cli, resources
#   resources  core, resources
#   tools      core, the tool's own folder; the take generator nothing of the project but the
#              list of the shipped takes (a header: it links no library); the subject calibration
#              the core and the take generator
#
# Every quoted include must name its folder ("core/skeleton.h"): a bare name is reported too.
# Prints each offending line and exits 1; prints nothing and exits 0 when every include is allowed.
#
#   bash scripts/check-layers.sh [ROOT]    # ROOT: the tree to check, the repository by default
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

failed=0

# check FOLDER ALLOWED_REGEX [FORBIDDEN_SYSTEM_REGEX]: ALLOWED_REGEX matches the start of an allowed
# quoted include, a folder ("core/") or one header ("core/take_catalogue\.h\"").
check() {
    local folder=$1 allowed=$2 forbidden_system=${3:-}
    [ -d "$folder" ] || return 0
    local found
    found=$(grep -rnE '^\s*#\s*include\s*[<"]' --include='*.h' --include='*.cpp' --include='*.in' \
        "$folder" | awk -v allowed="^\"($allowed)" -v forbidden="^<($forbidden_system)" '
        {
            include = $0
            sub(/^[^:]*:[0-9]+:[ \t]*#[ \t]*include[ \t]*/, "", include)
            if (include ~ /^"/ && include !~ allowed) print
            else if (include ~ /^</ && forbidden != "^<()" && include ~ forbidden) print
        }') || true
    if [ -n "$found" ]; then
        echo "$found"
        failed=1
    fi
}

qt_or_gl='Q[A-Za-z0-9_]*|GL/|EGL/|X11/'

check core 'core/' "$qt_or_gl"
check document 'core/|document/' "$qt_or_gl"
check render/graphics 'core/|render/graphics/'
check render/skin 'core/|render/skin/' "$qt_or_gl"
check render/camera 'core/|render/camera/' "$qt_or_gl"
check render/video 'core/|render/video/' "$qt_or_gl"
check render/export 'core/|render/skin/|render/export/' "$qt_or_gl"
check render/scene 'core/|render/'
check ui 'core/|document/|render/|ui/|resources/'
check cli 'core/|render/|cli/|resources/'
check resources 'core/|resources/' "$qt_or_gl"
check tools/take_generator 'tools/take_generator/|core/take_catalogue\\.h"' "$qt_or_gl"
check tools/subject_calibration 'core/|tools/take_generator/|tools/subject_calibration/' "$qt_or_gl"
check tools/body_generator 'core/|tools/body_generator/' "$qt_or_gl"

if [ "$failed" -ne 0 ]; then
    echo "check-layers: the includes above go against the direction of the layers (see the README)" >&2
    exit 1
fi
