#!/usr/bin/env bash
# Alt+Enter turns the full-screen saver into a window with menu 141 and back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

class="vel WindowClassName"
expected_menu="item=0|popup|&File
item=1|40002|Config &display...\\tF2
item=1|sep|
item=1|40006|E&xit\\tESC"

e2e_init
mouse_to 512 384
saver_start /s
wait_saver_window
screenshot fullscreen >/dev/null

send_keys alt+Return
wait_window "$class" - 20 menu
log "windowed: $(kv style "$WINDOW") $(kv rect "$WINDOW") client $(kv client "$WINDOW")"
style=$(kv style "$WINDOW")
# WS_OVERLAPPEDWINDOW | WS_VISIBLE
assert_eq "$(printf '0x%08x' $((style & 0x10CF0000)))" 0x10cf0000 "windowed style $style"
assert_eq "$(kv toplevel "$WINDOW")" 1 "top-level"
assert_eq "$(kv rect "$WINDOW")" "0 0 1024 768" "windowed rectangle"
read -r width height <<<"$(kv client "$WINDOW")"
[ "$width" -lt 1024 ] && [ "$height" -lt 768 ] || fail "no frame, caption or menu bar around the client area"
# Wine lets no other process read a window's menu items; where it does, they must be
# menu 141's, and in every case the attached menu is the program's menu resource 141.
live=$(helper menu "$class" || true)
[ -z "$live" ] || assert_eq "$live" "$expected_menu" "the window's menu"
resource=$(helper menu-resource "$SHOAL_SCR" 141) || fail "shoal.scr has no menu 141"
assert_eq "$resource" "$expected_menu" "menu 141"
screenshot windowed >/dev/null

send_keys alt+Return
wait_window "$class" - 20 fullscreen
assert_eq "$(kv menu "$WINDOW")" 0 "menu in full screen"
assert_eq "$(kv rect "$WINDOW")" "0 0 1024 768" "full-screen rectangle"
assert_eq "$(kv client "$WINDOW")" "1024 768" "full-screen client size"

send_keys Escape
expect_clean_exit "$SAVER_PID"
