set -euo pipefail
cd /work/main
jobs=2
eval "$(sed -n '/^side_by_side() {/,/^}/p' scripts/setup.sh)"
SECONDS=0
(. scripts/fuzz-common.sh && fuzz_build calc_fuzz picture_fuzz zot-pictures music_fuzz zot-tunes lesson_fuzz) > /tmp/fuzzbuild.log 2>&1
echo "build $SECONDS s"
export FUZZ_PREBUILT=1
side_by_side scripts/fuzz.sh 15 -- scripts/fuzz-pictures.sh 15
side_by_side scripts/fuzz-music.sh 15 -- scripts/fuzz-lessons.sh 15
echo "all $SECONDS s"
