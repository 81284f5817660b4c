#!/usr/bin/env bash
# Installs what is missing from Debian's packages, builds, and then either
# starts the program on its bundled data ("run", the default), runs every
# test, also under AddressSanitizer and UndefinedBehaviorSanitizer ("test"),
# or builds the web page into build-web/site and serves it on 127.0.0.1
# ("web").
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-run}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev googletest libgtest-dev
          libgmock-dev libbenchmark-dev console-setup-linux gzip clang tmux)
# The browser build and its checks: emscripten (with node) and Chromium.
case "$what" in
  web) packages+=(emscripten nodejs) ;;
  test) packages+=(emscripten nodejs chromium) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build() {  # build DIR [cmake options...] [--target TARGET...]
  local dir=$1 options=() targets=()
  shift
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
      shift
      targets=(--target "$@")
      break
    fi
    options+=("$1")
    shift
  done
  cmake -S . -B "$dir" "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

# The WebAssembly build in build-web/: zot.js (the launcher for node) and the
# site (build-web/site). The font and data come from the native build/.
build_web() {
  # Debian's emscripten finds its node modules through NODE_PATH, and keeps
  # its library cache in a system folder that a user may not write to.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  [ -w /usr/share/emscripten/cache ] || export EM_CACHE=${EM_CACHE:-$HOME/.cache/emscripten}
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" --target zot  # with the font and the data directory
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DZOT_HOST_BUILD="$PWD/build" \
    >/dev/null
  cmake --build build-web -j "$jobs" --target zot zot-site
}

# Each part of the test run says how long it took, and the run ends with the
# list, so that a slow part shows where it is.
stage_name="" stage_start=0 stage_list=()
stage() {
  local now=$SECONDS
  [ -z "$stage_name" ] || stage_list+=("$(printf '%5d s  %s' $((now - stage_start)) "$stage_name")")
  stage_name=$1 stage_start=$now
  [ -z "$stage_name" ] || echo "== $stage_name" >&2
}
stage_summary() {
  stage ""
  printf '%s\n' "Time of each part:" "${stage_list[@]}" "$(printf '%5d s  in all' "$SECONDS")" >&2
}

# Runs two commands (separated by --) at once, each with its output kept,
# and fails, showing that output, when either fails.
side_by_side() {
  local first=() second=() logs
  while [ "$1" != -- ]; do first+=("$1"); shift; done
  shift
  second=("$@")
  logs=$(mktemp -d)
  "${first[@]}" >"$logs/1" 2>&1 & local a=$!
  "${second[@]}" >"$logs/2" 2>&1 & local b=$!
  local status=0
  wait "$a" || { status=1; echo "${first[*]} failed:" >&2; tail -40 "$logs/1" >&2; }
  wait "$b" || { status=1; echo "${second[*]} failed:" >&2; tail -40 "$logs/2" >&2; }
  grep -h "stat::number_of_executed_units\|Done [0-9]* runs" "$logs/1" "$logs/2" || true
  rm -rf "$logs"
  return $status
}

# Node's flag for its WebSocket, where it still needs one (node 20).
node_websocket() {
  if node -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)'; then
    node "$@"
  else
    node --experimental-websocket "$@"
  fi
}

case "$what" in
  run)
    build build -DCMAKE_BUILD_TYPE=Release
    exec ./build/zot "$@"
    ;;
  test)
    SECONDS=0
    stage "native build"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    stage "native tests"
    (cd build && ctest --output-on-failure -j "$jobs")
    # Each test program whole, its tests in a shuffled order: no test may lean
    # on what another left behind, and ResetProgram() gets a workout.
    stage "native tests, shuffled"
    shuffled=()
    for t in build/test_*; do
      [ -f "$t" ] && [ -x "$t" ] && shuffled+=("./${t#build/}")
    done
    (cd build && printf '%s\n' "${shuffled[@]}" |
       xargs -P "$jobs" -I{} sh -c '{} --gtest_shuffle --gtest_brief=1 || { echo "{} failed" >&2; exit 1; }')
    stage "sanitizer build"
    # Line tables are all the sanitizers' reports need (and quicker to build).
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZOT_SANITIZE=ON \
      -DZOT_BENCH=OFF
    # Leaks inside libraries outside the project are not ours to fix.
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    stage "sanitizer tests"
    (cd build-sanitize && ctest --output-on-failure -j "$jobs")
    # The lockstep between the host and the program's thread, and whole runs
    # of the program, under ThreadSanitizer.
    stage "ThreadSanitizer build"
    build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DZOT_TSAN=ON -DZOT_BENCH=OFF \
      -DZOT_WINDOW=OFF --target test_pc test_scenarios zot
    stage "ThreadSanitizer tests"
    (cd build-tsan && ctest --output-on-failure -j "$jobs" -L '^(pc|scenarios)$')
    # The browser build: the launcher under node must leave the same screens
    # as the native one for every key script, and the page must work in
    # headless Chromium.
    stage "web build"
    build_web
    stage "web: native and node compared, page checks"
    tests/web/compare.sh build/zot build-web/zot.js build/data
    # Served (the single file and the page with its files beside it) and
    # opened from disk.
    node_websocket tests/web/page_check.js build-web/site index.html
    node_websocket tests/web/page_check.js build-web/site play.html
    node_websocket tests/web/page_check.js build-web/site "file://$PWD/build-web/site/index.html"
    # The fuzz targets, briefly (at length by hand: see the README).
    stage "fuzz build"
    # The four targets built together, then run two at a time.
    (. scripts/fuzz-common.sh && fuzz_build calc_fuzz picture_fuzz zot-pictures music_fuzz \
       zot-tunes lesson_fuzz)
    stage "fuzz runs"
    export FUZZ_PREBUILT=1
    side_by_side scripts/fuzz.sh 15 -- scripts/fuzz-pictures.sh 15
    side_by_side scripts/fuzz-music.sh 15 -- scripts/fuzz-lessons.sh 15
    unset FUZZ_PREBUILT
    stage_summary
    ;;
  web)
    build_web
    echo "The site is build-web/site: copy it to any static host (see the README)."
    exec node frontends/web/serve.js build-web/site "${1:-8080}"
    ;;
  *)
    echo "usage: scripts/setup.sh [run [zot options] | test | web [port]]" >&2
    exit 2
    ;;
esac
