#!/usr/bin/env bash
# "/p" whose window is missing, unreadable, the desktop, or not a plain decimal number
# ends at once with exit code 0 and makes no window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# dec_add <a> <b>: the sum of two non-negative decimal numbers of any length.
dec_add() {
  local a=$1 b=$2 sum='' carry=0 d
  while [ -n "$a" ] || [ -n "$b" ] || [ "$carry" -ne 0 ]; do
    d=$(( ${a: -1:1}0 / 10 + ${b: -1:1}0 / 10 + carry ))
    sum=$((d % 10))$sum
    carry=$((d / 10))
    a=${a%?} b=${b%?}
  done
  echo "$sum"
}

e2e_init
desktop=$(kv hwnd "$(helper desktop)")

refuse() {
  local line=$1
  saver_start $line
  expect_exit "$SAVER_PID" 15 0 "'$line'"
  if [ -n "${parent:-}" ] && helper child "$PARENT" "vel WindowClassName" 0 >/dev/null; then
    fail "'$line' made a preview in window $PARENT"
  fi
}

# With no window of its own on the screen, the foreground window is the desktop.
for line in "/p" "/p 0" "/p:123" "/p $desktop" "/p 1"; do refuse "$line"; done

parent_start
# A sign or an overflow: a lax conversion would find the parent behind these.
for line in "/p +$PARENT" "/p -$PARENT" "/p $(dec_add "$PARENT" 18446744073709551616)"; do
  refuse "$line"
done
helper close "$PARENT" 10000 || fail "cannot close the parent window"
