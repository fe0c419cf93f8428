#!/usr/bin/env bash
# Two fences around the layers of src/:
# - only the platform layer may talk to the libraries, the C clock, C files or
#   the C random generator;
# - a layer includes only the layers below it:
#   platform < data < engine < battle < effects < scenario < shell.
set -u
root=${1:-.}
layers=(platform data engine battle effects scenario shell)

rank_of() {  # layer name -> rank, or nothing for a folder that is no layer
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && echo "$i" && return
  done
}

hits=$(grep -rnE '#include *[<"](SDL|ft2build|freetype|fontconfig|fluidsynth|mpg123|jpeglib|png|iconv|lame)' \
         "$root/src" "$root/tools" --include='*.cpp' --include='*.h' | grep -v "^$root/src/platform/" || true)
calls=$(grep -rnE '(^|[^A-Za-z_:.>])(rand|srand|time|fopen)\s*\(' "$root/src" --include='*.cpp' --include='*.h' \
         | grep -v "^$root/src/platform/" || true)

upward=""
while IFS=: read -r file line text; do
  [ -n "$file" ] || continue
  rel=${file#"$root/src/"}
  own=$(rank_of "${rel%%/*}")
  [ -n "$own" ] || continue
  target=$(sed -E 's/^[^"]*"([^/"]+)\/.*$/\1/' <<<"$text")
  other=$(rank_of "$target")
  if [ -n "$other" ] && [ "$other" -gt "$own" ]; then
    upward+="$file:$line: ${rel%%/*} includes $target"$'\n'
  fi
done < <(grep -rnE '^\s*#include *"[a-z_]+/' "$root/src" --include='*.cpp' --include='*.h' --include='*.def' || true)

status=0
if [ -n "$hits$calls" ]; then
  echo "outside src/platform:"; echo "$hits"; echo "$calls"
  status=1
fi
if [ -n "$upward" ]; then
  echo "includes of a higher layer:"; printf '%s' "$upward"
  status=1
fi
[ $status -eq 0 ] && echo "fence holds"
exit $status
