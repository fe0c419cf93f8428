#!/usr/bin/env bash
# The fence script itself: it holds on a clean tree and fails on a planted
# upward include and on a library include outside the platform layer.
set -u
fence=$(dirname "$0")/fence.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/platform" "$tree/src/engine" "$tree/src/scenario" "$tree/tools"
echo '#include <SDL.h>' > "$tree/src/platform/window.cpp"
echo '#include "platform/window.h"' > "$tree/src/engine/draw.cpp"
echo '#include "engine/draw.h"' > "$tree/src/scenario/field.cpp"
echo '#include "scenario/field.h"' > "$tree/tools/tool.cpp"

fail=0
expect() {  # expected status, what
  local got
  "$fence" "$tree" >"$tree/out" 2>&1; got=$?
  if [ "$got" -ne "$1" ]; then echo "FAIL: $2 (status $got)"; cat "$tree/out"; fail=1; else echo "ok: $2"; fi
}

expect 0 "a tree whose layers include downward"
echo '#include "scenario/field.h"' >> "$tree/src/engine/draw.cpp"
expect 1 "engine including scenario"
grep -q 'src/engine/draw.cpp:2: engine includes scenario' "$tree/out" || { echo "FAIL: the finding names no place"; fail=1; }
sed -i '2d' "$tree/src/engine/draw.cpp"
expect 0 "the include taken out again"
echo '#include <SDL.h>' >> "$tree/src/scenario/field.cpp"
expect 1 "a library include outside the platform layer"
exit $fail
