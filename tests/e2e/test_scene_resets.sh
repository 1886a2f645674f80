#!/usr/bin/env bash
# Alt+Enter twice resets the device twice (full screen to windowed and back):
# the scene's states are released and applied again around each reset, its
# managed resources survive, and the saver keeps running and closes cleanly.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init

saver_start /s
wait_window "vel WindowClassName" - 15 fullscreen
send_keys alt+Return
wait_window "vel WindowClassName" - 5 menu
send_keys alt+Return
wait_window "vel WindowClassName" - 5 fullscreen
sleep 0.5
is_running "$SAVER_PID" || fail "the saver ended after two resets"
no_boxes "after two resets"
send_keys Escape
expect_exit "$SAVER_PID" 15 0 "close after two resets"
no_boxes "on closing"
