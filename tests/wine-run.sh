#!/usr/bin/env bash
# Runs one Windows test program under Wine, in a private copy of the template prefix and
# on its own Xvfb display, and returns the program's exit code. Everything it starts is
# ended on every exit path.
#   usage: wine-run.sh <program.exe> [args...]
#   environment: SHOAL_WINE_TEMPLATE (the template prefix), SHOAL_TEST_TMP (scratch folder)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: wine-run.sh <program.exe> [args...]" >&2; exit 2; }
E2E_NAME=$(basename "${1%.exe}")
source "$(dirname "$0")/e2e/lib.sh"
e2e_init
wine "$@" &
program=$!
E2E_PIDS+=("$program")
rc=0
wait "$program" || rc=$?
E2E_EXIT[$program]=$rc
exit "$rc"
