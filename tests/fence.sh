#!/usr/bin/env bash
# Only the platform layer may talk to the libraries, the C clock, C files or the C random generator.
set -u
root=${1:-.}
hits=$(grep -rnE '#include *[<"](SDL|ft2build|freetype|fontconfig|fluidsynth|mpg123|jpeglib|png|iconv|lame)' \
         "$root/src" "$root/tools" --include='*.cpp' --include='*.h' | grep -v "^$root/src/platform/" || true)
calls=$(grep -rnE '(^|[^A-Za-z_:.>])(rand|srand|time|fopen)\s*\(' "$root/src" --include='*.cpp' --include='*.h' \
         | grep -v "^$root/src/platform/" || true)
if [ -n "$hits$calls" ]; then
  echo "outside src/platform:"; echo "$hits"; echo "$calls"
  exit 1
fi
echo "fence holds"
