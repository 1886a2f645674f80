#!/usr/bin/env bash
# The inputs the saver consumes or ignores leave it running: after all of them, sent one
# after another, it is still the frame-rate check that closes it, with its notice.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# name | input | what a Windows window receives
inputs=(
  "left|key:Left|keydown=37"
  "up|key:Up|keydown=38"
  "right|key:Right|keydown=39"
  "down|key:Down|keydown=40"
  "page up|key:Prior|keydown=33"
  "page down|key:Next|keydown=34"
  "H|key:h|keydown=72"
  "N|key:n|keydown=78"
  "S|key:s|keydown=83"
  "numpad 2|key:$KP_2|keydown=98"
  "numpad 4|key:$KP_4|keydown=100"
  "numpad 6|key:$KP_6|keydown=102"
  "numpad 8|key:$KP_8|keydown=104"
  "numpad +|key:$KP_ADD|keydown=107"
  "numpad -|key:$KP_SUBTRACT|keydown=109"
  "alt|key:Alt_L|syskeydown=18"
  "F10|key:F10|syskeydown=121"
  "alt+space|key:alt+space|syskeydown=18 syskeydown=32"
  "middle click|click:2|mbuttondown=16"
  "mouse movement|move:40,30|-"
)

e2e_init
E2E_RENDER=noop
mouse_to 512 384
check_input_table "${inputs[@]}"

saver_start /s
wait_saver_window
watch_hidden "$SAVER_HWND"
SENT_AT=$(now_ms)
sent_at=()
for entry in "${inputs[@]}"; do
  IFS='|' read -r name input _ <<<"$entry"
  sent_at+=("$(($(now_ms) - SENT_AT))")
  send_input "$input"
done
all_sent=$(($(now_ms) - SENT_AT))
log "all inputs sent within $all_sent ms"

watched_hidden 60 || fail "the saver window is still there a minute later"
if [ "$HIDDEN_MS" -le "$all_sent" ]; then
  # Name the last input sent before the window went.
  culprit=
  for i in "${!inputs[@]}"; do
    [ "${sent_at[$i]}" -le "$HIDDEN_MS" ] && culprit=${inputs[$i]%%|*}
  done
  fail "the window closed $HIDDEN_MS ms after the first input, during the table (after '$culprit')"
fi
read_box zrv2 10
[ "$BOX_TEXT" = "$NOTICE_TEXT" ] ||
  fail "the window closed $HIDDEN_MS ms after the first input without the frame-rate notice: $BOX"
log "closed by the frame-rate check, $HIDDEN_MS ms after the first input"
press_box zrv2
expect_clean_exit "$SAVER_PID"
