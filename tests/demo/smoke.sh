#!/usr/bin/env bash
# The real program in a real window: starts the game from a copy of its folder
# under Xvfb with the SDL backend, waits for its window and the title, takes a
# screenshot, asks the window to close, answers the quit question with Y and
# checks that the program ended cleanly.
#
# Usage: tests/demo/smoke.sh GAME_DIR OUT_DIR CLOSE_REQUEST
#   GAME_DIR       the built game folder (build/game)
#   OUT_DIR        where the screenshots go (title.png, quit.png)
#   CLOSE_REQUEST  our X client that sends a window the close request
# Exit status 77 (a skip for ctest) when a tool it needs is not installed.
set -euo pipefail
game=$(cd "$1" && pwd)
out=$2
close_request=$3
src=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "FAIL: $*"; [ -s "${work:-/nonexistent}/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }

for tool in Xvfb xdotool xwd xwdtopnm pamcut pnmtopng ppmhist; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (./test.sh installs it)"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"
rm -f "$out/title.png" "$out/quit.png"

# A copy of the folder, so that settings and saves never land in the build: the
# game finds its files beside its own executable, so the program is copied too;
# the music folders are only read.
cp "$game/korven3" "$game/KORVEN3.DAT" "$game/KORVEN3D.MAP" "$work/"
for folder in MidiGS MidiXG MidiGM mp3; do ln -s "$game/$folder" "$work/$folder"; done

# Set up as a game that has been started before, in a window with MP3 music:
# the very first start asks for these in a dialog of its own instead of the
# title. Record 1546 of the data file holds the music format (4 = MP3).
mask=$(sed -n 's/.*kMaskByte = 0x\([0-9A-Fa-f][0-9A-Fa-f]\);.*/\1/p' "$src/src/data/mask.h")
[ -n "$mask" ] || fail "no mask byte in src/data/mask.h"
masked_record() {  # TEXT: the 500-byte record holding TEXT, as the data file stores it
  local text i code hex
  text=$(printf '%-500s' "$1")
  for ((i = 0; i < 500; i++)); do
    printf -v code '%d' "'${text:i:1}"
    printf -v hex '%02x' $((code ^ 0x$mask))
    printf "\\x$hex"
  done
}
masked_record 4 | dd of="$work/KORVEN3.DAT" bs=500 seek=1545 conv=notrunc status=none
printf '[KORVEN3]\r\nDirectX=0\r\nMidiFile=mp3\r\nAudioMode=0\r\n' >"$work/Korven3.Ini"

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# The game on the real SDL backend; there is no sound card to play on here.
# In a sanitizer build the leak checker stays off for this one program: the
# real window brings in the system's X, GL and D-Bus libraries, which keep
# memory to the end (some of it in libraries unloaded before the check, so no
# suppression can name them). The game's own code runs under the leak checker
# in the headless tests; every other check stays on here.
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$work/korven3" >"$work/game.log" 2>&1 &
game_pid=$!

running() { kill -0 "$game_pid" 2>/dev/null; }
# Waits up to $1 tenths of a second for the game to end; its exit status in $status.
wait_for_exit() {
  for _ in $(seq "$1"); do
    running || break
    sleep 0.1
  done
  if running; then return 1; fi
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}
# The window's picture into $work/shot.ppm; true when it is not one flat colour.
# Taken from the screen and cut to the window: the renderer's window may have
# a visual of its own whose pixels xwd would misread when asked for the window.
shot() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xwd -silent -root | xwdtopnm 2>/dev/null |
    pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" >"$work/shot.ppm"
  [ "$(ppmhist -noheader "$work/shot.ppm" | wc -l)" -gt 1 ]
}

wid=""
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  running || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared within 30 s"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: *//p')
[ "$geometry" = "600x467" ] || fail "the window is $geometry, not the 600x467 client area"
echo "window $wid appeared, $geometry"

# The title: poll until the window shows a picture (start-up draws it, then
# opens the title panel).
title_seen=0
for _ in $(seq 40); do
  if shot; then title_seen=1; break; fi
  running || fail "the game ended while starting"
  sleep 0.5
done
[ "$title_seen" -eq 1 ] || fail "the window stayed one flat colour: no title within 20 s"
sleep 1  # the panel's buttons come just after the picture
shot || fail "the title went flat again"
cp "$work/shot.ppm" "$work/title.ppm"
pnmtopng "$work/title.ppm" >"$out/title.png"
echo "screenshot: $out/title.png"

# The close request: the game dims its picture and asks before it ends.
"$close_request" "$wid" || fail "the close request could not be sent"
sleep 1
running || fail "the game ended on a close request without asking"
shot || fail "the quit question left the window one flat colour"
cmp -s "$work/shot.ppm" "$work/title.ppm" && fail "the close request changed nothing on the screen"
pnmtopng "$work/shot.ppm" >"$out/quit.png"
echo "screenshot: $out/quit.png"
# Keys reach the focused window; without a window manager we give it the focus ourselves.
xdotool mousemove --window "$wid" 300 200
xdotool windowfocus --sync "$wid" || true
xdotool key y
wait_for_exit 300 || fail "the game is still running 30 s after the quit question was answered"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "the title showed, the quit question was answered and the game ended cleanly"
