#!/bin/sh
# Builds the picture reader's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it from a seed corpus
# of the program's own pictures.
#
#   scripts/fuzz-pictures.sh [SECONDS]     run for SECONDS (default 20)
#   scripts/fuzz-pictures.sh -runs=N       or any libFuzzer options instead
#
# Build folder: build-fuzz (FUZZ_BUILD_DIR to change). Exit status is the
# fuzzer's: 0 when nothing was found.
set -eu
. "$(dirname "$0")/fuzz-common.sh"
fuzz_build picture_fuzz zot-pictures

mkdir -p "$dir/picture_corpus" "$dir/picture_crashes"
exec "$dir/picture_fuzz" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$dir/picture_crashes/" "$@" "$dir/picture_corpus" "$dir/data"
