#!/usr/bin/env bash
# The harness's clean-up ends only what it started: when the watchdog ends a hung test,
# the test's own Wine program, display and watchdog end, and a recorded number that now
# names another process (as a number does once the kernel hands it out again) is not
# signalled; and a test shell killed without its clean-up leaves no watchdog behind that
# would later signal its number.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

: "${SHOAL_TEST_TMP:?}"
mkdir -p "$SHOAL_TEST_TMP"
dir=$(mktemp -d "$SHOAL_TEST_TMP/$E2E_NAME.XXXXXX")

# A process of this shell, not of the tests below: it notes every signal it can catch.
bash -c 'trap "echo TERM >>$1" TERM; trap "echo HUP >>$1" HUP; trap "echo INT >>$1" INT
         while :; do sleep 0.05; done' stranger "$dir/stranger.signals" &
stranger=$!
trap 'kill -KILL $stranger 2>/dev/null || true; wait 2>/dev/null || true' EXIT

# start_time <pid>: when the process began (clock ticks since boot), so that a check by
# number cannot take a newer process for the old one; fails when the process has ended
# (also when it is a zombie that nobody has reaped yet).
start_time() {
  local stat
  read -r stat <"/proc/$1/stat" 2>/dev/null || return 1
  stat=${stat##*) }  # past the command name: state, parent, ...
  set -- $stat
  [ "$1" != Z ] || return 1
  echo "${20}"
}
alive_as() { [ "$(start_time "$1" 2>/dev/null)" = "$2" ]; }

# A test that starts a Wine program and a timer that ends on its own, finds the stranger's
# number among its records (as it would once the number was handed out again), and then
# hangs until its watchdog ends it.
cat >"$dir/hung.sh" <<'END'
set -euo pipefail
source "$LIB"
E2E_WATCHDOG_SECONDS=3
e2e_init
wine_start own "$E2E_TMP/own.out" "$SHOAL_E2E_HELPER" make-parent 320 240
wait_until 30 grep -q '^hwnd=' "$E2E_TMP/own.out" || fail "the helper made no window"
sleep 0 &
timer=$!
E2E_PIDS+=("$timer" "$STRANGER")
wait_until 5 eval '! is_running $timer' || fail "the timer did not end"
is_running "$STRANGER" && fail "another shell's process counts as running"
printf 'own=%s xvfb=%s watchdog=%s\n' "$own" "$E2E_XVFB_PID" "$E2E_WATCHDOG_PID" >"$OUT"
wait_exit "$own" 60 || true  # the helper's window stays until it is closed
echo "not ended by the watchdog" >>"$OUT"
END
rc=0
since=$(now_ms)
LIB=$(dirname "$0")/lib.sh STRANGER=$stranger OUT=$dir/hung.out E2E_NAME=harness_hung SHOAL_TEST_TMP=$dir \
  bash "$dir/hung.sh" || rc=$?
took=$(($(now_ms) - since))
log "hung test: $(tr '\n' ' ' <"$dir/hung.out")exit code $rc after $took ms"
[ "$rc" = 130 ] || fail "the hung test ended with $rc, not by its watchdog"
[ "$took" -lt 30000 ] || fail "the hung test took $took ms to end"
started=$(head -n 1 "$dir/hung.out")
for name in own xvfb watchdog; do
  pid=$(kv "$name" "$(tr ' ' '\n' <<<"$started")")
  [ -n "$pid" ] || fail "no $name pid"
  ! start_time "$pid" >/dev/null || fail "$name (pid $pid) outlived its test's clean-up"
done
kill -0 "$stranger" 2>/dev/null || fail "the clean-up killed a process that was not its own"
[ ! -s "$dir/stranger.signals" ] ||
  fail "the clean-up signalled a process that was not its own: $(cat "$dir/stranger.signals")"

# A test shell killed outright: its watchdog leaves within a second or two, long before
# its time would run out.
cat >"$dir/killed.sh" <<'END'
source "$LIB"
E2E_WATCHDOG_SECONDS=60
e2e_start_watchdog
echo "$E2E_WATCHDOG_PID" >"$OUT"
kill -KILL $$
END
(LIB=$(dirname "$0")/lib.sh OUT=$dir/killed.out E2E_NAME=harness_killed bash "$dir/killed.sh") 2>/dev/null || true
watchdog=$(cat "$dir/killed.out")
if born=$(start_time "$watchdog"); then
  wait_until 5 eval '! alive_as "$watchdog" "$born"' ||
    fail "the watchdog (pid $watchdog) stays after its test shell was killed"
fi
log "the killed shell's watchdog left"
rm -rf "$dir"
log "passed"
