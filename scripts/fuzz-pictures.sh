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
cd "$(dirname "$0")/.."
dir=${FUZZ_BUILD_DIR:-build-fuzz}

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZOT_FUZZ=ON -DZOT_WINDOW=OFF -DZOT_BENCH=OFF >/dev/null
cmake --build "$dir" -j2 --target picture_fuzz zot-pictures

mkdir -p "$dir/picture_corpus" "$dir/picture_crashes"
if [ $# -eq 0 ]; then
  set -- -max_total_time=20
elif [ "${1#-}" = "$1" ]; then
  t=$1
  shift
  set -- -max_total_time="$t" "$@"
fi
exec "$dir/picture_fuzz" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$dir/picture_crashes/" "$@" "$dir/picture_corpus" "$dir/data"
