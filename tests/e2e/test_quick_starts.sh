#!/usr/bin/env bash
# Two "/s" started back to back, as two quick double-clicks do, before either has its
# window: exactly one runs, the other ends at once with exit code 0, and one Escape then
# leaves no copy of the saver behind.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_init
mouse_to 512 384

# Drawn for real, the saver stays below the frame-rate limit and runs until the Escape.
one_ended() { ! is_running "$first" || ! is_running "$second"; }
for gap in 0 0.2 0.4; do
  saver_start /s
  first=$SAVER_PID
  sleep "$gap"
  saver_start /s
  second=$SAVER_PID
  wait_saver_window

  # The copy that came second to the check ends by itself; the other keeps running.
  wait_until 20 one_ended || fail "${gap}s apart: both copies still run"
  if is_running "$first"; then runner=$first loser=$second; else runner=$second loser=$first; fi
  expect_exit "$loser" 1 0 "${gap}s apart: the copy that did not run"
  is_running "$runner" || fail "${gap}s apart: no copy runs"
  log "${gap}s apart: pid $runner runs, pid $loser ended"
  no_boxes "${gap}s apart, one copy running"

  send_keys Escape
  expect_clean_exit "$runner"
  ! find_window "vel WindowClassName" || fail "${gap}s apart: a saver window is left after the Escape"
done
