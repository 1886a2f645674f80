#!/usr/bin/env bash
# Every closing input ends the running saver within half a second of being sent, and the
# saver then ends by itself: no notice and no other box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# name | input | what a Windows window receives
inputs=(
  "letter|key:q|keydown=81"
  "space|key:space|keydown=32"
  "shift|key:Shift_L|keydown=16"
  "home|key:Home|keydown=36"
  "end|key:End|keydown=35"
  "digit|key:7|keydown=55"
  "numpad 5|key:$KP_5|keydown=101"
  "escape|key:Escape|keydown=27"
  "F2|key:F2|keydown=113"
  "alt+x|key:alt+x|syskeydown=18 syskeydown=88"
  "alt+F4|key:alt+F4|syskeydown=18 syskeydown=115"
  "left click|click:1|lbuttondown=1"
  "right click|click:3|rbuttondown=2"
  "wheel|click:4|mousewheel=0"
)

e2e_init
E2E_RENDER=noop
mouse_to 512 384
check_input_table "${inputs[@]}"

for entry in "${inputs[@]}"; do
  IFS='|' read -r name input _ <<<"$entry"
  saver_start /s
  wait_saver_window
  watch_hidden "$SAVER_HWND"
  SENT_AT=$(now_ms)
  send_input "$input"
  watched_hidden 5 || fail "$name: the saver window is still there 5 s after the input"
  log "$name: closed within $HIDDEN_MS ms"
  [ "$HIDDEN_MS" -le 500 ] || fail "$name: the window closed only after $HIDDEN_MS ms"
  expect_clean_exit "$SAVER_PID"
done
