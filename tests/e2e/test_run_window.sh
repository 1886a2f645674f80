#!/usr/bin/env bash
# "/s" opens one top-level window of the saver's class, titled "tkq2", covering the whole
# screen in full screen with no menu.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
E2E_RENDER=noop
mouse_to 512 384

saver_start /s
wait_saver_window
assert_eq "$(kv class "$WINDOW")" "vel WindowClassName" "class"
assert_eq "$(kv title "$WINDOW")" tkq2 "title"
assert_eq "$(kv toplevel "$WINDOW")" 1 "top-level"
assert_eq "$(kv owner "$WINDOW")" 0 "owner"
assert_eq "$(kv visible "$WINDOW")" 1 "visible"
assert_eq "$(kv rect "$WINDOW")" "0 0 1024 768" "window rectangle"
assert_eq "$(kv client "$WINDOW")" "1024 768" "client size"
assert_eq "$(kv menu "$WINDOW")" 0 "menu"
style=$(kv style "$WINDOW")
# WS_POPUP | WS_VISIBLE | WS_SYSMENU, and neither WS_CHILD nor a caption or frame.
assert_eq "$(printf '0x%08x' $((style & 0x90080000)))" 0x90080000 "style $style"
assert_eq "$(printf '0x%08x' $((style & 0x40C40000)))" 0x00000000 "style $style"

send_keys Escape
expect_clean_exit "$SAVER_PID"
