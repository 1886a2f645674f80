#!/usr/bin/env bash
# A saver in a folder and under a file name made of double-byte characters
# whose second byte is a backslash's value in code page 932 (U+8868 and U+30BD
# are 0x95 0x5C and 0x83 0x5C) still finds its pictures in its own folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init

# Wine takes the ANSI code page from the locale, and decodes the Unix file
# names with it, so the Japanese locale must exist: make it privately, then
# restart the prefix's server so every Wine process of this test runs in it.
mkdir -p "$E2E_TMP/locale"
localedef -i ja_JP -f UTF-8 "$E2E_TMP/locale/ja_JP.UTF-8" >/dev/null 2>&1 ||
  [ -f "$E2E_TMP/locale/ja_JP.UTF-8/LC_CTYPE" ] || fail "cannot make the ja_JP.UTF-8 locale"
export LOCPATH=$E2E_TMP/locale LC_ALL=ja_JP.UTF-8
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p

dir="$E2E_TMP/表示ソ"
mkdir -p "$dir"
cp "$SHOAL_SCR" "$dir/表示.scr"
cp "$SHOAL_BIN_DIR"/*.jpg "$dir/"
# Started from elsewhere: the pictures must come from the program's folder.
cd "$E2E_TMP"
SAVER_PROGRAM="$dir/表示.scr" saver_start /s
wait_window "vel WindowClassName" - 15 fullscreen
sleep 1.5
is_running "$SAVER_PID" || fail "the saver ended by itself"
no_boxes "a saver in a double-byte folder"
send_keys Escape
expect_exit "$SAVER_PID" 15 0 "close"
