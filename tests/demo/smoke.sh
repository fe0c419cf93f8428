#!/usr/bin/env bash
# The real program in a real window: starts the game from a fresh copy of its
# folder under Xvfb with the SDL backend, as on the very first start; takes the
# settings dialog with Enter, waits for the title, takes screenshots, moves the
# window, asks it to close, answers the quit question with Y and checks that
# the program ended cleanly and kept the window's new place.
#
# Usage: tests/demo/smoke.sh GAME_DIR OUT_DIR CLOSE_REQUEST TOOL
#   GAME_DIR       the built game folder (build/game)
#   OUT_DIR        where the screenshots go (settings.png, title.png, quit.png)
#   CLOSE_REQUEST  our X client that sends a window the close request
#   TOOL           korven3-tool, which compiles a data file never started
# Exit status 77 (a skip for ctest) when a tool it needs is not installed.
set -euo pipefail
game=$(cd "$1" && pwd)
out=$2
close_request=$3
tool=$4
src=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "FAIL: $*"; [ -s "${work:-/nonexistent}/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }

for program in Xvfb xdotool xwd xwdtopnm pamcut pnmtopng ppmhist; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed (./test.sh installs it)"; exit 77; }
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
rm -f "$out/settings.png" "$out/title.png" "$out/quit.png"

# A folder of its own, so that settings and saves never land in the build. The
# game finds its files beside its own executable, so the program is copied; the
# data file is compiled afresh, since the one in build/game keeps the settings
# of whoever started the game from there; the music folders are only read.
cp "$game/korven3" "$game/KORVEN3D.MAP" "$work/"
"$tool" script "$src/content/demo/story.k3s" "$work/KORVEN3.DAT" || fail "the story does not compile"
for folder in MidiGS MidiXG MidiGM mp3; do ln -s "$game/$folder" "$work/$folder"; done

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
# Polls for up to $2 half seconds until the window shows a picture other than
# the file $1 (empty: any picture); then, after a moment for the rest of it to
# be drawn, keeps it as $work/$3.ppm and $out/$3.png.
wait_for_picture() {
  local before=$1 seconds=$2 name=$3
  for _ in $(seq "$seconds"); do
    if shot && { [ -z "$before" ] || ! cmp -s "$work/shot.ppm" "$before"; }; then
      sleep 1
      shot || fail "the $name went flat again"
      cp "$work/shot.ppm" "$work/$name.ppm"
      pnmtopng "$work/$name.ppm" >"$out/$name.png"
      echo "screenshot: $out/$name.png"
      return 0
    fi
    running || fail "the game ended before the $name showed"
    sleep 0.5
  done
  return 1
}
# A settings record of the data file as text: record n is the 500 bytes at
# (n - 1) * 500, every byte XORed with the mask 0x0D, up to the line's end.
record() {
  local text="" byte
  for byte in $(dd if="$work/KORVEN3.DAT" bs=500 skip=$(($1 - 1)) count=1 2>/dev/null | od -An -tu1 -v); do
    byte=$((byte ^ 13))
    [ "$byte" -le 32 ] && break
    text+=$(printf "\\$(printf %03o "$byte")")
  done
  echo "$text"
}
# Keys reach the focused window; without a window manager we give it the focus ourselves.
press() {
  xdotool mousemove --window "$wid" 300 200
  xdotool windowfocus --sync "$wid" || true
  xdotool key "$1"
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

# The first start asks for the display and the music; Enter takes what it offers.
wait_for_picture "" 40 settings || fail "the window stayed one flat colour: no settings dialog within 20 s"
press Return
wait_for_picture "$work/settings.ppm" 40 title || fail "no title within 20 s after the settings dialog"
grep -q '^DirectX=0' "$work/Korven3.Ini" || fail "the settings dialog's choice was not written: $(cat "$work/Korven3.Ini")"

# The player moves the window; where it stands at the end is where the next start opens it.
xdotool windowmove --sync "$wid" 130 90 || fail "the window could not be moved"

# The close request: the game dims its picture and asks before it ends.
"$close_request" "$wid" || fail "the close request could not be sent"
running || fail "the game ended on a close request without asking"
wait_for_picture "$work/title.ppm" 20 quit || fail "the close request changed nothing on the screen"
running || fail "the game ended on a close request without asking"
press y
wait_for_exit 300 || fail "the game is still running 30 s after the quit question was answered"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ "$(record 538),$(record 539)" = "130,90" ] ||
  fail "the window position kept is $(record 538),$(record 539), not where the window was moved to (130,90)"
echo "the settings dialog, the title and the quit question showed, the moved window's place was kept, and the game ended cleanly"
