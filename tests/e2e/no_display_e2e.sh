#!/usr/bin/env bash
# Started without any display the program ends at once with exit code 1 and one line on
# standard error that starts with "no display: "; with the off-screen driver chosen on purpose
# it starts and keeps running.
# Usage: no_display_e2e.sh <program> <output folder>
set -u
PROGRAM=$1
OUT=$2
mkdir -p "$OUT"

fail() {
  echo "FAIL: $*"
  echo "--- stderr"; cat "$OUT/no-display.err" 2>/dev/null
  exit 1
}

# A hang shows as timeout's 124.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$PROGRAM" \
  >"$OUT/no-display.out" 2>"$OUT/no-display.err"
CODE=$?
[ "$CODE" = 1 ] || fail "exit code $CODE without a display, expected 1"
[ "$(wc -l <"$OUT/no-display.err")" = 1 ] || fail "expected exactly one line on standard error"
grep -q '^no display: ' "$OUT/no-display.err" || fail "the line does not start with \"no display: \""

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout 3 "$PROGRAM" \
  >"$OUT/offscreen.log" 2>&1
CODE=$?
[ "$CODE" = 124 ] || fail "with the off-screen driver chosen the program ended with $CODE"
grep -q '^no display: ' "$OUT/offscreen.log" && fail "the chosen off-screen driver was refused"
echo "PASS"
