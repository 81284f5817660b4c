#!/bin/sh
# Builds the lesson interpreter's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it from the seed
# scripts in fuzz/lesson_seeds.txt (one a line, with printf's backslash
# escapes; each ends with its keys and a control byte, see
# fuzz/lesson_fuzz.cpp).
#
#   scripts/fuzz-lessons.sh [SECONDS]     run for SECONDS (default 20)
#   scripts/fuzz-lessons.sh -runs=N       or any libFuzzer options instead
#
# Build folder: build-fuzz (FUZZ_BUILD_DIR to change). Exit status is the
# fuzzer's: 0 when nothing was found.
set -eu
. "$(dirname "$0")/fuzz-common.sh"
fuzz_build lesson_fuzz

seeds="$dir/lesson_seeds"
mkdir -p "$dir/lesson_corpus" "$dir/lesson_crashes" "$seeds"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  printf '%b' "$(printf '%s' "$line" | sed 's/%/%%/g')" >"$seeds/seed$n"
done <fuzz/lesson_seeds.txt

exec "$dir/lesson_fuzz" -max_len=4096 -timeout=30 -print_final_stats=1 \
  -artifact_prefix="$dir/lesson_crashes/" "$@" "$dir/lesson_corpus" "$seeds"
