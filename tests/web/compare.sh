#!/usr/bin/env bash
# Plays every key script of demos/ and tests/web/ with the native zot and with
# the WebAssembly zot.js under node, and compares what the two leave behind:
# the screen text files, the console output and the exit status. Screenshot
# steps are left out of both runs (the WebAssembly build has none).
# Usage: tests/web/compare.sh NATIVE_ZOT ZOT_JS DATA_DIR
set -uo pipefail
native=$(realpath "$1") wasm=$(realpath "$2") data=$(realpath "$3")
here=$(cd "$(dirname "$0")/../.." && pwd)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
node_flags=(--no-experimental-fetch)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0
for script in "$here"/demos/*.keys "$here"/tests/web/*.keys; do
  name=$(basename "$script" .keys)
  options=$(sed -n 's/^#options: *//p' "$script")
  mkdir -p "$work/$name/native" "$work/$name/wasm"
  sed -E 's/screenshot +[^ ]+//g' "$script" > "$work/$name/keys"
  for side in native wasm; do
    (
      cd "$work/$name/$side" || exit 1
      if [ "$side" = native ]; then run=("$native"); else run=(node "${node_flags[@]}" "$wasm"); fi
      # shellcheck disable=SC2086
      "${run[@]}" --headless --data "$data" --keys ../keys $options --screen-text end.txt \
        > console.out 2>&1
      echo "status $?" >> console.out
    )
  done
  count=$((count + 1))
  if diff -r "$work/$name/native" "$work/$name/wasm" > "$work/$name.diff"; then
    echo "same: $name ($(ls "$work/$name/native" | wc -l) files)"
  else
    echo "DIFFERENT: $name"
    head -40 "$work/$name.diff"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "all $count scripts give the same screens"
exit $failed
