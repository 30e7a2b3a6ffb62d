#!/usr/bin/env bash
# Runs the program on this (virtual) display under openbox, the way a player sees it on a fresh
# install: its window "Calvento" covers the screen, the loading screen appears with its brass
# progress tube (found by colour) and a paint fill that grows, then the game runs on with an empty
# stack (a cleared black screen) where clicks arrive as presses and double clicks; Alt+Enter makes it a 1024 x 768 window, the window manager's close
# ends it with exit code 0.
# Usage: window_e2e.sh <program> <output folder for screenshots and logs>
set -u
PROGRAM=$1
OUT=$2
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/*.log

fail() {
  echo "FAIL: $*"
  echo "--- program log"; cat "$OUT/calvento.log" 2>/dev/null
  [ -n "${APP:-}" ] && kill "$APP" 2>/dev/null
  [ -n "${WM:-}" ] && kill "$WM" 2>/dev/null
  exit 1
}

# colour of one screen pixel as "r g b"
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# expect_colour <png> <x> <y> <r> <g> <b> <what>: each channel within 12
expect_colour() {
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  for pair in "$r:$4" "$g:$5" "$b:$6"; do
    d=$(( ${pair%%:*} - ${pair##*:} ))
    [ "${d#-}" -le 12 ] || fail "$7 at ($2,$3) is $r,$g,$b, expected $4,$5,$6"
  done
}

# expect_light FILE X Y WHAT: a light, warm pixel (parchment)
expect_light() {
  read -r r g b <<<"$(pixel "$1" "$2" "$3")"
  [ "$r" -ge 180 ] && [ "$g" -ge 150 ] && [ "$b" -ge 100 ] && [ "$r" -ge "$b" ] || fail "$4 at ($2,$3) is $r,$g,$b, not parchment"
}

# window_geometry -> "x y width height" of the Calvento window
window_geometry() {
  xdotool getwindowgeometry --shell "$WIN" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}'
}

openbox >"$OUT/openbox.log" 2>&1 &
WM=$!
sleep 1

# A fresh install in a data folder of its own, and no sound card on the virtual display.
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
XDG_DATA_HOME="$DATA" SDL_AUDIODRIVER=dummy "$PROGRAM" >"$OUT/calvento.log" 2>&1 &
APP=$!

WIN=""
for _ in $(seq 100); do
  WIN=$(xdotool search --name '^Calvento$' 2>/dev/null | head -1)
  [ -n "$WIN" ] && break
  kill -0 "$APP" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$WIN" ] || fail "no window named Calvento"

# The tube's band on the 1280 x 1024 screen (design y 574..626, scaled by 1.25, 32 pixels down).
BAND="1280x72+0+746"
# tube_geometry <png> -> "width x-offset" of the brass pixels in the band ("0 0" when none)
tube_geometry() {
  convert "$1" -crop "$BAND" +repage -fuzz 10% -fill white -opaque '#D4A640' -fill black +opaque white \
    -format "%@" info: 2>/dev/null | awk -F'[x+]' '{ if (NF >= 4) print $1, $3; else print 0, 0 }'
}
# fill_pixels <png> -> how many pixels of the band show the warm paint
fill_pixels() {
  convert "$1" -crop "$BAND" +repage -fuzz 8% -fill white -opaque '#EA8F2C' -fill black +opaque white \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}

# A fresh install starts in full screen.
for _ in $(seq 20); do
  read -r X Y W H <<<"$(window_geometry)"
  [ "$X $Y $W $H" = "0 0 1280 1024" ] && break
  sleep 0.1
done
[ "$X $Y $W $H" = "0 0 1280 1024" ] || fail "a fresh install's window is at $X,$Y size ${W}x${H}, not full screen"

# The loading screen: screenshots in quick succession while the bar fills.
FIRST=""; LAST=""; FIRST_FILL=0; LAST_FILL=0
for i in $(seq -w 1 30); do
  shot="$OUT/loading-$i.png"
  import -window root "$shot"
  read -r TW TX <<<"$(tube_geometry "$shot")"
  if [ "$TW" -ge 700 ] && [ "$TW" -le 800 ] && [ "$TX" -ge 230 ] && [ "$TX" -le 310 ]; then
    FILL=$(fill_pixels "$shot")
    if [ -z "$FIRST" ]; then FIRST=$shot; FIRST_FILL=$FILL; fi
    LAST=$shot; LAST_FILL=$FILL
  elif [ -n "$FIRST" ]; then
    break # the preload has ended
  fi
  sleep 0.1
done
[ -n "$FIRST" ] || fail "no screenshot shows the loading screen's progress tube"
# A busy machine may catch only one frame of the loader; two must show the bar grown.
if [ "$LAST" != "$FIRST" ]; then
  [ "$LAST_FILL" -gt "$FIRST_FILL" ] || fail "the progress bar did not move ($FIRST_FILL paint pixels in $FIRST, $LAST_FILL in $LAST)"
fi
echo "loading screen: $FIRST_FILL paint pixels in $FIRST, $LAST_FILL in $LAST"

# After the preload the main menu plays its opening cards (the publisher's first) on dark wood.
# The cards fade in and out over black: one of a few screenshots shows one.
kill -0 "$APP" 2>/dev/null || fail "the program ended after the preload"
for _ in $(seq 12); do
  import -window root "$OUT/splash.png"
  read -r r g b <<<"$(pixel "$OUT/splash.png" 640 512)"
  [ $((r + g + b)) -gt 30 ] && break
  sleep 0.4
done
[ $((r + g + b)) -gt 30 ] || fail "the screen after the preload stays black ($r,$g,$b): no opening card"
# Two clicks skip the two cards; then a fresh install asks for the player's name: a parchment
# window in the middle, the screen around it dimmed. Design (300, 470) lies on the window's sheet,
# (40, 40) outside it.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
xdotool mousemove --sync 640 900
for _ in $(seq 20); do
  grep -q "PushModalScene( enter_name )" "$OUT/calvento.log" && break
  xdotool click 1
  sleep 0.7
done
grep -q "PushModalScene( enter_name )" "$OUT/calvento.log" || fail "no name entry after the opening cards"
sleep 1
import -window root "$OUT/after-load.png"
expect_light "$OUT/after-load.png" 375 619 "the name entry's window"
read -r r g b <<<"$(pixel "$OUT/after-load.png" 50 82)"
[ "$r" -le 70 ] && [ "$g" -le 70 ] && [ "$b" -le 70 ] || fail "the screen around the name entry is not dimmed ($r,$g,$b)"

# Clicks: two quick clicks 25 pixels apart are two presses; two on one spot are a press and a
# double click (the game window logs both).
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
presses() { grep -c "OnTouchDown!!!" "$OUT/calvento.log"; }
doubles() { grep -c "OnDoubleTap!!!" "$OUT/calvento.log"; }
P0=$(presses)
xdotool mousemove --sync 300 300 click 1 mousemove 325 300 click 1
sleep 1
[ "$(presses)" = $((P0 + 2)) ] && [ "$(doubles)" = 0 ] ||
  fail "two clicks 25 pixels apart gave $(( $(presses) - P0 )) presses and $(doubles) double clicks, expected 2 and 0"
sleep 1 # past the double-click time
xdotool mousemove --sync 600 400 click 1 click 1
sleep 1
[ "$(presses)" = $((P0 + 3)) ] && [ "$(doubles)" = 1 ] ||
  fail "a double click on one spot gave $(( $(presses) - P0 )) presses and $(doubles) double clicks in all, expected 3 and 1"

# Alt+Enter: a 1024 x 768 window.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
xdotool key --clearmodifiers alt+Return
sleep 1.5
read -r X Y W H <<<"$(window_geometry)"
[ "$W" = 1024 ] && [ "$H" = 768 ] || fail "after leaving full screen the client is ${W}x${H}"
import -window root "$OUT/windowed.png"
expect_light "$OUT/windowed.png" $((X + 300)) $((Y + 470)) "the name entry's window"

# Closing as a user would: the window manager's close request.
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
