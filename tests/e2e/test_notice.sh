#!/usr/bin/env bash
# With no input at all, the frame-rate check closes the saver after its first window of a
# little more than 5 s: the window goes first, then the notice box shows its text, and the
# saver ends when the box is closed. The close shows no other box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
E2E_RENDER=noop
mouse_to 512 384   # before the saver starts: no pointer movement reaches it

started=$(now_ms)
saver_start /s
wait_saver_window
watch_hidden "$SAVER_HWND"
SENT_AT=$(now_ms)
watched_hidden 60 || fail "the saver window is still there a minute later"
closed_after=$((SENT_AT + HIDDEN_MS - started))
log "window closed $closed_after ms after the start"
[ "$closed_after" -ge 5000 ] || fail "the window closed after only $closed_after ms"

read_box zrv2 10
assert_eq "$BOX_TEXT" "$NOTICE_TEXT" "notice text"
assert_eq "$(kv owner "$BOX")" 0 "notice owner window"
assert_eq "$(kv icon "$BOX")" none "notice icon"
assert_eq "$(printf '%s\n' "$BOX" | grep -c '^button=')" 1 "notice buttons"
assert_eq "$(kv button "$BOX")" OK "notice button"
! find_window "vel WindowClassName" || fail "the saver window still exists beside the notice"
all=$(helper boxes)
assert_eq "$(printf '%s\n' "$all" | grep -c '^box=')" 1 "message boxes on screen"
is_running "$SAVER_PID" || fail "the saver ended before its notice was closed"

press_box zrv2
expect_clean_exit "$SAVER_PID"
