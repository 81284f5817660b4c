#!/bin/sh
# Builds the calculator's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it briefly from the seed corpus.
#
#   scripts/fuzz.sh [SECONDS]          run for SECONDS (default 20)
#   scripts/fuzz.sh -runs=N            or any libFuzzer options instead
#
# Build folder: build-fuzz (FUZZ_BUILD_DIR to change). Exit status is the
# fuzzer's: 0 when nothing was found.
set -eu
. "$(dirname "$0")/fuzz-common.sh"
fuzz_build calc_fuzz

# The seeds file holds one text a line; "\n" inside a line stands for a
# line break (an answer and its key for the equivalence test).
seeds="$dir/calc_seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$dir/calc_corpus" "$dir/calc_crashes"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  printf '%b' "$(printf '%s' "$line" | sed 's/%/%%/g')" >"$seeds/seed$n"
done <fuzz/calc_seeds.txt

exec "$dir/calc_fuzz" -dict=fuzz/calc.dict -max_len=96 -print_final_stats=1 \
  -artifact_prefix="$dir/calc_crashes/" "$@" "$dir/calc_corpus" "$seeds"
