#!/usr/bin/env bash
# "/p <hwnd>" makes the preview as a child of that window, over its whole rectangle, and
# ends when the parent is destroyed. A preview does not keep "/s" from running.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
mouse_to 512 384
wine_start parent_pid "$E2E_TMP/parent.out" "$SHOAL_E2E_HELPER" make-parent 320 240
wait_until 30 grep -q '^hwnd=' "$E2E_TMP/parent.out" || fail "the helper made no parent window"
parent_info=$(cat "$E2E_TMP/parent.out")
parent=$(kv hwnd "$parent_info")

saver_start /p "$parent"
preview=$SAVER_PID
preview_window=$(helper child "$parent" "vel WindowClassName" 20000) || fail "no preview window in the parent"
assert_eq "$(kv class "$preview_window")" "vel WindowClassName" "preview class"
assert_eq "$(kv parent "$preview_window")" "$parent" "preview parent"
assert_eq "$(kv title "$preview_window")" "" "preview title"
style=$(kv style "$preview_window")
# WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
assert_eq "$(printf '0x%08x' $((style & 0x56000000)))" 0x56000000 "preview style $style"
assert_eq "$(kv rect "$preview_window")" "$(kv rect "$parent_info")" "preview rectangle"
assert_eq "$(kv client "$preview_window")" "320 240" "preview size"
is_running "$preview" || fail "the preview ended by itself"

# The preview is a child window, so a run-mode copy beside it starts normally.
saver_start /s
wait_saver_window
send_keys Escape
expect_clean_exit "$SAVER_PID"
is_running "$preview" || fail "the preview ended with the run-mode copy"

helper close "$parent" 10000 || fail "cannot close the parent window"
expect_exit "$preview" 15 0 "the preview after its parent was destroyed"
expect_exit "$parent_pid" 15 0 "the parent helper"
