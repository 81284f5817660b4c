# Shared by the fuzz scripts, sourced with their arguments in place: moves to
# the project, configures the clang build with the fuzz targets (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in $dir, and turns a first
# argument of SECONDS (default 20) into libFuzzer's time limit; other
# arguments pass to libFuzzer as they are.
cd "$(dirname "$0")/.."
dir=${FUZZ_BUILD_DIR:-build-fuzz}
# Optimised a little, with line tables for the reports, as fuzz targets
# usually are: a quick build, and nearly the speed of -O2.
# With FUZZ_PREBUILT=1 the build is taken as done (the test run builds the
# targets once and then runs two fuzzers at a time over the same folder).
if [ -z "${FUZZ_PREBUILT:-}" ]; then
  cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DZOT_FUZZ=ON -DZOT_WINDOW=OFF -DZOT_BENCH=OFF >/dev/null
fi

# Builds the named targets in the fuzz build.
fuzz_build() {
  [ -n "${FUZZ_PREBUILT:-}" ] || cmake --build "$dir" -j2 --target "$@"
}

if [ $# -eq 0 ]; then
  set -- -max_total_time=20
elif [ "${1#-}" = "$1" ]; then
  t=$1
  shift
  set -- -max_total_time="$t" "$@"
fi
