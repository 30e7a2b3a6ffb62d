#!/usr/bin/env bash
# Runs the program on a 1024 x 768 virtual display (full screen, so design units are pixels) the way
# a player on a fresh install goes: the main menu's "Top 25" button opens the notepad of the local
# tables, "back" returns to the menu, "More games" opens the banner screen with its empty gilded
# frame, "back" returns again; no address is opened; the window manager's close ends it with 0.
# Screenshots of both screens are left in the output folder.
# Usage: online_screens_e2e.sh <program> <output folder for screenshots and logs>
set -u
PROGRAM=$1
OUT=$2
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/*.log

fail() {
  echo "FAIL: $*"
  echo "--- program log"; tail -n 60 "$OUT/calvento.log" 2>/dev/null
  [ -n "${APP:-}" ] && kill "$APP" 2>/dev/null
  [ -n "${WM:-}" ] && kill "$WM" 2>/dev/null
  exit 1
}

# colour of one screen pixel as "r g b"
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# The notepad's paper in the middle of the screen and the desk's dark wood beside it.
is_top25() {
  read -r r g b <<<"$(pixel "$1" 512 450)"
  read -r wr wg wb <<<"$(pixel "$1" 100 450)"
  [ "$r" -ge 225 ] && [ "$g" -ge 215 ] && [ "$b" -ge 185 ] && [ $((wr + wg + wb)) -le 300 ]
}
# The gilded frame's left edge and the bare linen inside it.
is_more_games() {
  read -r r g b <<<"$(pixel "$1" 242 400)"
  read -r lr lg lb <<<"$(pixel "$1" 512 300)"
  [ "$r" -ge 180 ] && [ "$g" -ge 140 ] && [ "$b" -le 150 ] && [ "$lr" -ge 200 ] && [ "$lg" -ge 190 ]
}

click() {
  xdotool mousemove "$1" "$2" click 1
}

openbox >"$OUT/openbox.log" 2>&1 &
WM=$!
sleep 1

DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
# No browser may be started: a stand-in opener on the path records any address handed to it.
mkdir -p "$DATA/bin"
printf '#!/bin/sh\necho "$@" >> "%s/opened.log"\n' "$OUT" >"$DATA/bin/xdg-open"
chmod +x "$DATA/bin/xdg-open"
PATH="$DATA/bin:$PATH" XDG_DATA_HOME="$DATA" SDL_AUDIODRIVER=dummy "$PROGRAM" >"$OUT/calvento.log" 2>&1 &
APP=$!

WIN=""
for _ in $(seq 100); do
  WIN=$(xdotool search --name '^Calvento$' 2>/dev/null | head -1)
  [ -n "$WIN" ] && break
  kill -0 "$APP" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$WIN" ] || fail "no window named Calvento"

# The menu's "Top 25" button; clicks during the loading screen or the splash cards change nothing else.
FOUND=""
for i in $(seq 1 40); do
  # A fresh install may first ask for a player's name: give one once the loading is over.
  if [ "$i" = 10 ]; then
    xdotool type --delay 50 Ada
    xdotool key Return
    sleep 1
  fi
  click 256 668
  sleep 1
  import -window root "$OUT/top_25.png"
  if is_top25 "$OUT/top_25.png"; then FOUND=1; break; fi
  kill -0 "$APP" 2>/dev/null || fail "the program ended while waiting for the main menu"
done
[ -n "$FOUND" ] || fail "the main menu's Top 25 button did not open the notepad"
grep -q "PushModalScene( top_25 )" "$OUT/calvento.log" || fail "no top_25 scene in the log"

click 74 74
sleep 1.5
import -window root "$OUT/menu-after-top25.png"
is_top25 "$OUT/menu-after-top25.png" && fail "back left the notepad on the screen"

click 384 668
sleep 1.5
import -window root "$OUT/more_games.png"
is_more_games "$OUT/more_games.png" || fail "the main menu's More games button did not open the banner screen"
# A fresh install has no cached banner: taps on the frame and on the maker's button open nothing.
click 512 400
sleep 0.6
click 512 400
sleep 0.6
click 512 680
sleep 0.6
[ -s "$OUT/opened.log" ] && fail "an address was opened: $(cat "$OUT/opened.log")"

click 74 74
sleep 1.5
import -window root "$OUT/menu-after-more-games.png"
is_more_games "$OUT/menu-after-more-games.png" && fail "back left the banner screen on the screen"

wmctrl -c Calvento
for _ in $(seq 100); do
  kill -0 "$APP" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP" 2>/dev/null && fail "the program is still running after the close request"
wait "$APP"
CODE=$?
APP=""
kill "$WM" 2>/dev/null
[ "$CODE" = 0 ] || fail "exit code $CODE"
echo "PASS"
