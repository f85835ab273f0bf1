#!/usr/bin/env bash
# Makes the README's pictures of the viewer, in English and in Japanese, on a virtual display:
# docs/images/viewer_en.png and docs/images/viewer_ja.png. Run after scripts/run.sh or
# scripts/test.sh has built the project in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j"${KINOVO_JOBS:-$(nproc)}" --target kinovo-readme-screenshot
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
for language in en_US ja_JP; do
    out="$PWD/docs/images/viewer_${language%_*}.png"
    # The viewer's files are found beside it in build/ui; the settings of a first start.
    (cd build/ui && XDG_CONFIG_HOME="$settings" LANG="$language.UTF-8" LC_ALL="$language.UTF-8" \
        LANGUAGE= xvfb-run -a -s "-screen 0 1280x1024x24" \
        ../tools/kinovo-readme-screenshot "$out")
    echo "$out"
done
