#!/usr/bin/env bash
# Without any usable Direct3D device "/s" shows the fatal "no compatible device" box and
# ends when it is closed, with exit code 0 and no other box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
WINE_D3D_CONFIG=renderer=no3d saver_start /s
read_box tkq2 30
assert_eq "$BOX_TEXT" 'Could not find any compatible Direct3D\ndevices.\n\nThis sample will now exit.' "box text"
assert_eq "$(kv owner "$BOX")" 0 "box owner window"
assert_eq "$BOX_ICON" error "box icon"
assert_eq "$(kv button "$BOX")" OK "box button"
press_box tkq2
expect_clean_exit "$SAVER_PID"
