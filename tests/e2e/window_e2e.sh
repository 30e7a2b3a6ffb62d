#!/usr/bin/env bash
# Runs the program on this (virtual) display under openbox, the way a player sees it:
# its window "Calvento" appears and draws, clicks arrive as presses and double clicks,
# Alt+Enter makes it cover the screen,
# the window manager's close ends it with exit code 0.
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

# window_geometry -> "x y width height" of the Calvento window
window_geometry() {
  xdotool getwindowgeometry --shell "$WIN" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}'
}

openbox >"$OUT/openbox.log" 2>&1 &
WM=$!
sleep 1

"$PROGRAM" >"$OUT/calvento.log" 2>&1 &
APP=$!

WIN=""
for _ in $(seq 100); do
  WIN=$(xdotool search --name '^Calvento$' 2>/dev/null | head -1)
  [ -n "$WIN" ] && break
  kill -0 "$APP" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$WIN" ] || fail "no window named Calvento"
sleep 1.5

# Windowed: a 1024 x 768 client area showing the test picture.
read -r X Y W H <<<"$(window_geometry)"
[ "$W" = 1024 ] && [ "$H" = 768 ] || fail "windowed client is ${W}x${H}, expected 1024x768"
import -window root "$OUT/windowed.png"
expect_colour "$OUT/windowed.png" $((X + 512)) $((Y + 384)) 226 184 79 "the gold disc"
expect_colour "$OUT/windowed.png" $((X + 512)) $((Y + 250)) 31 111 106 "the teal diamond"
expect_colour "$OUT/windowed.png" $((X + 8)) $((Y + 8)) 90 58 34 "the wooden frame"
expect_colour "$OUT/windowed.png" $((X + 60)) $((Y + 40)) 240 226 192 "the parchment"

# Clicks: two quick clicks 25 pixels apart are two presses; two on one spot are a press and a
# double click. The program without the game logs what it got.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
presses() { grep -c "test picture: press at" "$OUT/calvento.log"; }
doubles() { grep -c "test picture: double click at" "$OUT/calvento.log"; }
xdotool mousemove --sync $((X + 300)) $((Y + 300)) click 1 mousemove $((X + 325)) $((Y + 300)) click 1
sleep 1
[ "$(presses)" = 2 ] && [ "$(doubles)" = 0 ] ||
  fail "two clicks 25 pixels apart gave $(presses) presses and $(doubles) double clicks, expected 2 and 0"
read -r X1 X2 <<<"$(sed -n 's/.*test picture: press at \([0-9]*\),.*/\1/p' "$OUT/calvento.log" | tr '\n' ' ')"
[ $((X2 - X1)) = 25 ] || fail "the presses are at x $X1 and $X2, expected 25 pixels apart"
sleep 1 # past the double-click time
xdotool mousemove --sync $((X + 600)) $((Y + 400)) click 1 click 1
sleep 1
[ "$(presses)" = 3 ] && [ "$(doubles)" = 1 ] ||
  fail "a double click on one spot gave $(presses) presses and $(doubles) double clicks in all, expected 3 and 1"

# Alt+Enter: the window covers the 1280 x 1024 screen, the picture sits in a 1280 x 959 area
# 32 pixels down, with black bars above and below.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
xdotool key --clearmodifiers alt+Return
sleep 1.5
read -r X Y W H <<<"$(window_geometry)"
[ "$X $Y $W $H" = "0 0 1280 1024" ] || fail "full screen window is at $X,$Y size ${W}x${H}"
import -window root "$OUT/fullscreen.png"
expect_colour "$OUT/fullscreen.png" 640 10 0 0 0 "the bar above"
expect_colour "$OUT/fullscreen.png" 640 1015 0 0 0 "the bar below"
expect_colour "$OUT/fullscreen.png" 640 $((32 + 959 / 2)) 226 184 79 "the gold disc"
expect_colour "$OUT/fullscreen.png" 5 40 90 58 34 "the wooden frame"

# And back: the window returns to its size.
xdotool key --clearmodifiers alt+Return
sleep 1.5
read -r X Y W H <<<"$(window_geometry)"
[ "$W" = 1024 ] && [ "$H" = 768 ] || fail "after leaving full screen the client is ${W}x${H}"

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
