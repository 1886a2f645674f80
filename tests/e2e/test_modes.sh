#!/usr/bin/env bash
# The configure switches and the empty command line show the information box; "/a" and
# lines without any switch end at once, with exit code 0 and no window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init

first_text=
for line in "/c" "-C" ""; do
  saver_start $line
  read_box zrv2 20
  log "'$line': $BOX_TEXT"
  assert_eq "$(kv owner "$BOX")" 0 "'$line': box owner window"
  assert_eq "$BOX_ICON" none "'$line': box icon"
  assert_eq "$(printf '%s\n' "$BOX" | grep '^button=')" "button=OK" "'$line': buttons"
  assert_contains "$BOX_TEXT" "no settings" "'$line': box text"
  [ -n "$first_text" ] || first_text=$BOX_TEXT
  assert_eq "$BOX_TEXT" "$first_text" "'$line': the same text for every configure switch"
  ! find_window "vel WindowClassName" || fail "'$line': a saver window beside the configure box"
  press_box zrv2
  expect_exit "$SAVER_PID" 15 0 "'$line' after the box"
done

# A box or a window here would keep the process from ending.
for line in "/a" "/A" "xyz" "s"; do
  saver_start $line
  expect_exit "$SAVER_PID" 15 0 "'$line'"
done
no_boxes "after the refused command lines"
