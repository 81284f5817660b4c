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
cd "$(dirname "$0")/.."
dir=${FUZZ_BUILD_DIR:-build-fuzz}

cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZOT_FUZZ=ON -DZOT_WINDOW=OFF -DZOT_BENCH=OFF >/dev/null
cmake --build "$dir" -j2 --target music_fuzz zot-tunes

mkdir -p "$dir/music_corpus" "$dir/music_crashes" "$dir/music_seeds"
cp "$dir"/data/*.ib "$dir"/data/*.jr "$dir/music_seeds/"
if [ $# -eq 0 ]; then
  set -- -max_total_time=20
elif [ "${1#-}" = "$1" ]; then
  t=$1
  shift
  set -- -max_total_time="$t" "$@"
fi
exec "$dir/music_fuzz" -max_len=2048 -print_final_stats=1 \
  -artifact_prefix="$dir/music_crashes/" "$@" "$dir/music_corpus" "$dir/music_seeds"
