#!/usr/bin/env bash
# A second "/s", "/p" or "/c" started beside a running saver ends at once with exit code 0
# and leaves the first one running.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
mouse_to 512 384
parent_start

# Drawn for real, the saver stays below the frame-rate limit here and so keeps running
# while the second copies come and go.
saver_start /s
first=$SAVER_PID
wait_saver_window
first_window=$SAVER_HWND
watch_hidden "$first_window"

lines=("/s" "/p $PARENT" "/c")
seconds=()
for line in "${lines[@]}"; do
  saver_start $line
  seconds+=("$SAVER_PID")
done
for i in "${!lines[@]}"; do
  expect_exit "${seconds[$i]}" 20 0 "second copy '${lines[$i]}'"
done
! helper child "$PARENT" "vel WindowClassName" 0 >/dev/null || fail "the second '/p' made a preview"
no_boxes "after the second copies"
is_running "$first" || fail "the first saver ended"
! grep -q '^hidden_after_ms=' "$E2E_WATCH_OUT" || fail "the first saver's window closed"

send_keys Escape
expect_clean_exit "$first"
