#!/bin/sh
# Builds the music loader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it from a seed
# corpus of the program's own tunes.
#
#   scripts/fuzz-music.sh [SECONDS]     run for SECONDS (default 20)
#   scripts/fuzz-music.sh -runs=N       or any libFuzzer options instead
#
# Build folder: build-fuzz (FUZZ_BUILD_DIR to change). Exit status is the
# fuzzer's: 0 when nothing was found.
set -eu
. "$(dirname "$0")/fuzz-common.sh"
fuzz_build music_fuzz zot-tunes

mkdir -p "$dir/music_corpus" "$dir/music_crashes" "$dir/music_seeds"
cp "$dir"/data/*.ib "$dir"/data/*.jr "$dir/music_seeds/"
exec "$dir/music_fuzz" -max_len=2048 -print_final_stats=1 \
  -artifact_prefix="$dir/music_crashes/" "$@" "$dir/music_corpus" "$dir/music_seeds"
