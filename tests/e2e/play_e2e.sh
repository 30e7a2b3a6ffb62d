#!/usr/bin/env bash
# Plays the program on this (virtual) display under openbox the way a new player meets it: the two
# opening cards (a click skips each), the name entry (a name typed, Enter), the main menu, the
# centre pack's level choice, the first level, three numbers found by clicking where the level's
# manifest says they are painted (their three markers in the heads-up bar lit, the others not),
# pause, options and back, help and back, the menu again, the quit warning, whose OK ends the
# program with exit code 0. Every screen is saved as a screenshot, checked not blank and unlike the
# screen before. Buttons are found where their scene files place them.
# Usage: play_e2e.sh <program> <output folder for screenshots and logs> <manifest of pack 0 level 0>
set -u
PROGRAM=$1
OUT=$2
MANIFEST=$3
LOG="$OUT/calvento.log"
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/*.log

cleanup() {
  [ -n "${APP:-}" ] && kill "$APP" 2>/dev/null
  [ -n "${WM:-}" ] && kill "$WM" 2>/dev/null
  [ -n "${DATA:-}" ] && rm -rf "$DATA"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program log (last 60 lines)"; tail -n 60 "$LOG" 2>/dev/null
  exit 1
}

# wait_log <count> <fixed string> <what>: until the log holds the line at least <count> times
# (the program logs every scene it pushes or deletes and every number found).
wait_log() {
  for _ in $(seq 150); do
    [ "$(grep -cF -- "$2" "$LOG")" -ge "$1" ] && return 0
    kill -0 "$APP" 2>/dev/null || fail "the program ended while waiting for $3"
    sleep 0.1
  done
  fail "no \"$2\" in the log ($3)"
}
count_log() { grep -cF -- "$1" "$LOG"; }

# changed_pixels <a.png> <b.png>: pixels whose colour differs by more than 10 %
changed_pixels() {
  compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 | awk '{ print int($1) }'
}

# grab <png>: the whole screen, quickly (light compression: a busy machine's screenshots stay fast)
grab() { import -window root -quality 10 "$1"; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }
START=$(now_ms)
elapsed() { awk -v t=$(($(now_ms) - START)) 'BEGIN { printf "%5.1f s", t / 1000 }'; }

PIXELS=$((1280 * 1024))
SETTLED=$((PIXELS / 400)) # what little a screen at rest still moves (clock hands, a cursor)
PREV=""
# check_shot <name> [pixels]: <name>.png is not blank and unlike the screen before: at least
# <pixels> changed (1 % of the screen unless told).
check_shot() {
  local file="$OUT/$1.png" spread n
  spread=$(convert "$file" -colorspace gray -format "%[fx:int(1000*standard_deviation)]" info:)
  [ "$spread" -ge 20 ] || fail "$1.png is blank (grey spread $spread / 1000)"
  if [ -n "$PREV" ]; then
    n=$(changed_pixels "$PREV" "$file")
    [ "$n" -ge "${2:-$((PIXELS / 100))}" ] || fail "$1.png hardly differs from $(basename "$PREV") ($n pixels)"
  fi
  echo "$(elapsed) $1.png: grey spread $spread / 1000${PREV:+, $n pixels unlike $(basename "$PREV")}"
  PREV=$file
}
# shot <name> [pixels]: waits until the screen has come to rest (two screenshots apart by less than
# SETTLED pixels; at most 3 seconds, as a screen that plays an animation never rests), saves it as
# <name>.png and checks it.
shot() {
  local file="$OUT/$1.png" tmp="$OUT/settle.png" n end
  end=$(($(now_ms) + 3000))
  grab "$file"
  while [ "$(now_ms)" -lt "$end" ]; do
    sleep 0.3
    grab "$tmp"
    n=$(changed_pixels "$file" "$tmp")
    mv "$tmp" "$file"
    [ "$n" -lt "$SETTLED" ] && break
  done
  kill -0 "$APP" 2>/dev/null || fail "the program ended before the screenshot $1"
  check_shot "$@"
}

# Screen position of a design point (1024 x 768), from the viewport the program logs at start.
to_screen() {
  awk -v x="$1" -v y="$2" -v s="$SCALE" -v ox="$OX" -v oy="$OY" \
    'BEGIN { printf "%d %d\n", ox + x * s + 0.5, oy + y * s + 0.5 }'
}
# at <scene> <str_id>: the design position "x y" of a scene's object as its file places it
# (relative to its parent for a child)
at() {
  local p
  p=$(grep -o "str_id=\"$2\"[^>]* p=\"[-0-9.]*,[-0-9.]*\"" "$SCENES/$1.sxm" | head -1 | sed 's/.* p="\(.*\)"/\1/')
  # Inside $( ) a failure can only speak: the caller's click or check stops the test.
  [ -n "$p" ] || { echo "no object \"$2\" in $1.sxm" >&2; return 1; }
  echo "${p%,*} ${p#*,}"
}
SCENES=assets/resource_win
# click <design x> <design y>: one click there, as a player would
click() {
  [[ "${1:-}" =~ ^-?[0-9.]+$ && "${2:-}" =~ ^-?[0-9.]+$ ]] || fail "no design position to click (\"${1:-}\", \"${2:-}\")"
  read -r sx sy <<<"$(to_screen "$1" "$2")"
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
  # A synchronous move onto the pointer's own spot would wait for a motion that never comes.
  if [ "$(xdotool getmouselocation --shell | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}')" != "$sx $sy" ]; then
    xdotool mousemove --sync "$sx" "$sy"
  fi
  xdotool click 1
}

openbox >"$OUT/openbox.log" 2>&1 &
WM=$!
sleep 1

# A fresh install in a data folder of its own, and no sound card on the virtual display.
DATA=$(mktemp -d)
XDG_DATA_HOME="$DATA" SDL_AUDIODRIVER=dummy "$PROGRAM" >"$LOG" 2>&1 &
APP=$!

WIN=""
for _ in $(seq 100); do
  WIN=$(xdotool search --name '^Calvento$' 2>/dev/null | head -1)
  [ -n "$WIN" ] && break
  kill -0 "$APP" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$WIN" ] || fail "no window named Calvento"

# The viewport of the design screen: its scale and where its corner lies on the screen.
wait_log 1 "mViewportY " "the viewport"
read -r SCALE OX OY <<<"$(awk '$2 == "scale" { s = $3 } $2 == "mViewportX" { vx = $3 } $2 == "mViewportY" { vy = $3 }
  $2 == "xx" { xx = $3 } $2 == "yy" { yy = $3 } END { print s, vx + xx, vy + yy }' "$LOG")"
echo "design screen: scale $SCALE, corner at $OX,$OY"

# The opening cards: the publisher's, then (a click) the maker's, then (a click) the name entry.
# Each card leaves by itself after a few seconds, so each is grabbed once (the publisher's stands
# from its first frame, the maker's fades in within a second of the click) and clicked away at once;
# the checks follow.
wait_log 1 "PushModalScene( main_menu )" "the main menu after the preload"
sleep 0.5
grab "$OUT/01-publisher-card.png"
click 512 700
check_shot 01-publisher-card
sleep 1.5
grab "$OUT/02-maker-card.png"
# A machine slow enough to let the maker's card end by itself has skipped this click for us.
[ "$(count_log "PushModalScene( enter_name )")" = 0 ] && click 512 700
check_shot 02-maker-card
wait_log 1 "PushModalScene( enter_name )" "the name entry after the opening cards"
shot 03-name-entry

# A name typed over the proposed one, then Enter: the main menu greets the new player.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
xdotool key --clearmodifiers --delay 60 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 "ROSA7"
xdotool key --clearmodifiers Return
wait_log 1 "DeleteSceneByName( enter_name )" "the name entry closing on Enter"
shot 04-main-menu
grep -rqa ROSA7 "$DATA/Tolvane/Calvento" || fail "no saved profile holds the name ROSA7"

# A click on the centre pack's cover opens its level choice; the first level is the one to play.
click $(at 1024_main_menu level_pack_choice)
wait_log 1 "PushModalScene( level_choice )" "the level choice after a click on the centre pack"
shot 05-level-choice
# The first preview: the page template's first item (-330, -150) on the carousel.
read -r lx ly <<<"$(at 1024_level_choice level_choice)"
click $((lx - 330)) $((ly - 150))
wait_log 1 "PushModalScene( search )" "the first level after a click on its preview"
shot 06-level

# Three numbers clicked where the manifest says they are painted: design = (512, 334) + half
# the offset from the picture's centre (2048 x 1280) at the smallest zoom.
NUMBERS=(1 2 3)
OTHERS=(4 20 40)
tap_of() {
  grep -o "\"number\": $1, \"centre\": \[[^]]*\], \"tap\": \[[^]]*\]" "$MANIFEST" |
    sed 's/.*"tap": \[\([-0-9.]*\), \([-0-9.]*\)\]/\1 \2/' |
    awk '{ printf "%.1f %.1f\n", 512 + 0.5 * ($1 - 1024), 334 + 0.5 * ($2 - 640) }'
}
# The markers are the heads-up bar's children "1".."40" (positions relative to the bar "frame").
LEVEL=levels/pack0/level0
LEVEL_FILE=$SCENES/$LEVEL.sxm
read -r FX FY <<<"$(at $LEVEL frame)"
[ -n "$FX" ] || fail "no heads-up bar in $LEVEL_FILE"
marker_box() {
  local p mx my
  p=$(grep -o "type=\"GImageObject\" str_id=\"$1\" f=\"[0-9]*\" p=\"[-0-9.]*,[-0-9.]*\"" "$LEVEL_FILE" | sed 's/.*p="\(.*\)"/\1/')
  [ -n "$p" ] || fail "no marker \"$1\" in the heads-up bar"
  read -r mx my <<<"$(to_screen "$(awk -v a="$FX" -v b="${p%,*}" 'BEGIN { print a + b - 12 }')" \
                               "$(awk -v a="$FY" -v b="${p#*,}" 'BEGIN { print a + b - 12 }')")"
  echo "30x30+$mx+$my"
}
# marker_change <before.png> <after.png> <number>: mean colour change in its marker (per mille)
marker_change() {
  local box
  box=$(marker_box "$3")
  convert "$1" "$2" -crop "$box" +repage -compose difference -composite \
    -colorspace gray -format "%[fx:int(1000*mean)]" info:
}
for n in "${NUMBERS[@]}"; do
  read -r dx dy <<<"$(tap_of "$n")"
  [ -n "$dx" ] || fail "no tap point for number $n in $MANIFEST"
  click "$dx" "$dy"
  wait_log 1 "found $n" "number $n after a click at design $dx,$dy"
done
sleep 1 # the markers' pop and fade take well under a second
shot 07-three-found 400 # the same level: only the markers and the flying texts changed
for n in "${NUMBERS[@]}"; do
  c=$(marker_change "$OUT/06-level.png" "$OUT/07-three-found.png" "$n")
  echo "marker $n: change $c / 1000"
  [ "$c" -ge 40 ] || fail "the marker of the found number $n did not change ($c / 1000)"
done
for n in "${OTHERS[@]}"; do
  c=$(marker_change "$OUT/06-level.png" "$OUT/07-three-found.png" "$n")
  [ "$c" -le 10 ] || fail "the marker of number $n, not found, changed ($c / 1000)"
done
FINDS=$(grep -c ': found [0-9]*$' "$LOG")
[ "$FINDS" = "${#NUMBERS[@]}" ] || fail "the log counts $FINDS finds, expected ${#NUMBERS[@]}"

# Pause, its options and help (each back to the pause), then to the main menu.
read -r px py <<<"$(at $LEVEL pause)"
click $((FX + px)) $((FY + py))
wait_log 1 "PushModalScene( pause )" "the pause after a click on its button"
shot 08-pause
click $(at 1024_pause option)
wait_log 1 "PushModalScene( options )" "the options from the pause"
shot 09-options
click $(at 1024_options back)
wait_log 1 "DeleteSceneByName( options )" "the options closing on back"
shot 10-pause-again
click $(at 1024_pause help)
wait_log 1 "PushModalScene( help )" "the help from the pause"
shot 11-help
click $(at 1024_help back)
wait_log 1 "DeleteSceneByName( help )" "the help closing on back"
shot 12-pause-after-help
click $(at 1024_pause to_main_menu)
wait_log 2 "PushModalScene( main_menu )" "the main menu from the pause"
shot 13-main-menu-again

# Quit: the warning, and its OK ends the program with exit code 0.
click $(at 1024_main_menu btn_quit)
wait_log 1 "PushModalScene( quit_warning )" "the quit warning after a click on quit"
shot 14-quit-warning
click $(at 1024_quit_warning btn_ok)
for _ in $(seq 100); do
  kill -0 "$APP" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP" 2>/dev/null && fail "the program is still running after OK on the quit warning"
wait "$APP"
CODE=$?
APP=""
[ "$CODE" = 0 ] || fail "exit code $CODE after OK on the quit warning"
echo "PASS"
