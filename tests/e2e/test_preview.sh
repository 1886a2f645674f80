#!/usr/bin/env bash
# "/p <hwnd>" makes the preview as a child of that window, over its whole rectangle, and
# ends when the parent is destroyed. A preview does not keep "/s" from running.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
mouse_to 512 384
parent_start

saver_start /p "$PARENT"
preview=$SAVER_PID
preview_window=$(helper child "$PARENT" "vel WindowClassName" 20000) || fail "no preview window in the parent"
assert_eq "$(kv class "$preview_window")" "vel WindowClassName" "preview class"
assert_eq "$(kv parent "$preview_window")" "$PARENT" "preview parent"
assert_eq "$(kv title "$preview_window")" "" "preview title"
style=$(kv style "$preview_window")
# WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
assert_eq "$(printf '0x%08x' $((style & 0x56000000)))" 0x56000000 "preview style $style"
assert_eq "$(kv rect "$preview_window")" "$(kv rect "$PARENT_INFO")" "preview rectangle"
assert_eq "$(kv client "$preview_window")" "320 240" "preview size"
is_running "$preview" || fail "the preview ended by itself"

# The preview is a child window, so a run-mode copy beside it starts normally.
saver_start /s
wait_saver_window
send_keys Escape
expect_clean_exit "$SAVER_PID"
is_running "$preview" || fail "the preview ended with the run-mode copy"

helper close "$PARENT" 10000 || fail "cannot close the parent window"
expect_exit "$preview" 15 0 "the preview after its parent was destroyed"
expect_exit "$PARENT_PID" 15 0 "the parent helper"
