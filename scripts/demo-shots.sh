#!/bin/sh
# Plays demos/walkthrough.keys headless and leaves, at each of its stops, the
# screen as a PNG (and as text) in FOLDER (default: demo-shots).
# Usage: scripts/demo-shots.sh [FOLDER]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-demo-shots}
zot="$root/build/zot"
if [ ! -x "$zot" ]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" -j2 --target zot
fi
mkdir -p "$out"
cd "$out"
"$zot" --headless --data "$root/build/data" --keys "$root/demos/walkthrough.keys"
echo "screenshots in $(pwd)"
