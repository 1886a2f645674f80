# Shared shell functions for running Windows programs under Wine on a private X display.
# Source it from a test script (bash, set -euo pipefail), then call e2e_init.
#
# Environment (set by CTest): SHOAL_SCR, SHOAL_BIN_DIR, SHOAL_WINE_TEMPLATE, SHOAL_TEST_TMP,
# SHOAL_E2E_HELPER, SHOAL_TEST_PICTURES. SHOAL_KEEP_TMP=1 keeps a test's folder afterwards.
#
# Every process started here is a background job of the test's shell, recorded by its pid
# and ended by e2e_cleanup, which runs on every exit path (also on failure, on a signal
# and when the watchdog fires). A recorded number is signalled only while the shell still
# lists it as a running job: the shell reaps a job as soon as it ends, and from then on
# the kernel may give the number to an unrelated process. Wine's own processes (wineserver
# and the services it starts) are ended through the prefix's wineserver.

E2E_NAME=${E2E_NAME:-$(basename "${0%.sh}")}
E2E_PIDS=()          # every background process this test started
declare -A E2E_EXIT  # exit codes of processes already waited for, by pid
E2E_XVFB_PID=
E2E_MAIN_PID=$BASHPID   # a forked child that dies before its exec must not clean up
E2E_WATCHDOG_PID=
E2E_TMP=
E2E_FAILED=0
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
E2E_WATCHDOG_SECONDS=${E2E_WATCHDOG_SECONDS:-240}

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

log() { printf '[%s %s] %s\n' "$E2E_NAME" "$(date +%T.%3N)" "$*" >&2; }

fail() {
  E2E_FAILED=1
  log "FAIL: $*"
  e2e_diagnose
  exit 1
}

# ---- set-up and clean-up ----

# Copies the template prefix to dest. System DLLs are never written at run time, so they
# are hard links; registry files and everything else are real copies.
e2e_make_prefix() {
  local template=$1 dest=$2
  [ -f "$template/.ready" ] || { log "no wine template at $template"; return 1; }
  mkdir -p "$dest"
  (cd "$template" && find . -mindepth 1 -maxdepth 1 ! -name drive_c ! -name .ready -exec cp -a {} "$dest/" \;)
  mkdir -p "$dest/drive_c"
  (cd "$template/drive_c" && find . -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$dest/drive_c/" \;)
  mkdir -p "$dest/drive_c/windows"
  local entry
  for entry in "$template"/drive_c/windows/* "$template"/drive_c/windows/.[!.]*; do
    [ -e "$entry" ] || continue
    case $(basename "$entry") in
      system32|syswow64|winsxs)
        cp -al "$entry" "$dest/drive_c/windows/" 2>/dev/null || cp -a "$entry" "$dest/drive_c/windows/" ;;
      *) cp -a "$entry" "$dest/drive_c/windows/" ;;
    esac
  done
}

# Starts Xvfb on a display number it picks itself (-displayfd) and waits until the server
# says it accepts connections. Sets DISPLAY and E2E_XVFB_PID.
e2e_start_xvfb() {
  local dir=$1 fifo=$1/displayfd display=
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset 3>"$fifo" \
    >"$dir/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  read -r -t 20 display <"$fifo" || true
  rm -f "$fifo"
  [ -n "$display" ] || { log "Xvfb did not start"; cat "$dir/xvfb.log" >&2; return 1; }
  export DISPLAY=:$display
}

# With SHOAL_TEST_PICTURES (the folder of the marked test pictures), the test's saver is
# a copy in a folder of its own beside the floor, the block and those pictures, whose
# letters and corner marks a screenshot can read; SHOAL_SCR and SHOAL_BIN_DIR then name
# the copy and its folder.
e2e_copy_saver() {
  local dir=$E2E_TMP/saver
  mkdir -p "$dir"
  cp "$SHOAL_SCR" "$SHOAL_BIN_DIR/floor.jpg" "$SHOAL_BIN_DIR/block.jpg" "$SHOAL_TEST_PICTURES"/gazou?.jpg "$dir/" ||
    return 1
  SHOAL_SCR=$dir/$(basename "$SHOAL_SCR")
  SHOAL_BIN_DIR=$dir
}

# Private temp folder, private prefix, own display, a running wineserver and the
# clean-up trap. Call once at the top of a test.
e2e_init() {
  : "${SHOAL_TEST_TMP:?}" "${SHOAL_WINE_TEMPLATE:?}"
  mkdir -p "$SHOAL_TEST_TMP"
  E2E_TMP=$(mktemp -d "$SHOAL_TEST_TMP/$E2E_NAME.XXXXXX")
  trap e2e_cleanup EXIT
  trap e2e_interrupted INT TERM HUP
  e2e_start_watchdog
  e2e_make_prefix "$SHOAL_WINE_TEMPLATE" "$E2E_TMP/prefix" || fail "cannot copy the wine prefix"
  if [ -n "${SHOAL_TEST_PICTURES:-}" ]; then
    e2e_copy_saver || fail "cannot copy the saver beside the test pictures"
  fi
  export WINEPREFIX=$E2E_TMP/prefix
  # E2E_USE_DISPLAY=1 keeps the caller's $DISPLAY (scripts/run.sh on a desktop).
  if [ "${E2E_USE_DISPLAY:-0}" != 1 ]; then
    e2e_start_xvfb "$E2E_TMP" || fail "cannot start Xvfb"
  fi
  # A persistent server: every wine process of this test meets the same one at once.
  wineserver -p
  log "display $DISPLAY, prefix $WINEPREFIX"
}

# e2e_own_job <pid>: the pid is a background job of this shell that has not ended, so
# the number still names the process this shell started. (The job may end between this
# look and a signal, but its number comes round again only after the kernel has handed
# out every other one.)
e2e_own_job() {
  local job
  for job in $(jobs -pr); do [ "$job" = "$1" ] && return 0; done
  return 1
}

# e2e_job_ends <pid>: gives the job a second to end; false when it still runs. (It looks
# instead of waiting: a wait in the clean-up, when a signal broke into another wait, can
# block until every other child of the shell has ended.)
e2e_job_ends() {
  local i
  for i in $(seq 50); do
    e2e_own_job "$1" || return 0
    sleep 0.02
  done
  return 1
}

# Ends a background job of this shell: TERM, and KILL when it still runs after a second.
e2e_stop_pid() {
  local pid=$1
  e2e_own_job "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  e2e_job_ends "$pid" && return 0
  e2e_own_job "$pid" && kill -KILL "$pid" 2>/dev/null || true
  e2e_job_ends "$pid" || true
}

# Ends the test (through the trap) well before CTest's 300 s would kill it without
# clean-up; a helper call still running then may take up to a minute more. The watchdog
# looks every second whether the test's shell is still its parent and leaves at once
# when it is not: a shell killed without its clean-up leaves no watchdog that would later
# signal its freed number.
e2e_start_watchdog() {
  (
    test_shell=$$ stat=
    for _ in $(seq "$E2E_WATCHDOG_SECONDS"); do
      sleep 1
      read -r stat <"/proc/$BASHPID/stat" || exit 0
      stat=${stat##*) }  # past the command name: state, then the parent's pid
      set -- $stat
      [ "$2" = "$test_shell" ] || exit 0
    done
    kill -TERM "$test_shell"
  ) >/dev/null 2>&1 &
  E2E_WATCHDOG_PID=$!
}

e2e_interrupted() {
  if [ "$BASHPID" != "$E2E_MAIN_PID" ]; then trap - EXIT; exit 143; fi
  log "interrupted"
  exit 130
}

e2e_cleanup() {
  local status=$?
  if [ "$BASHPID" != "$E2E_MAIN_PID" ]; then trap - EXIT; exit "$status"; fi
  trap - EXIT INT TERM HUP
  [ "$E2E_FAILED" = 1 ] && status=1
  local pid
  for pid in "${E2E_PIDS[@]}"; do e2e_stop_pid "$pid"; done
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    timeout 20 wineserver -w 2>/dev/null || true
  fi
  [ -z "$E2E_XVFB_PID" ] || e2e_stop_pid "$E2E_XVFB_PID"
  # The watchdog's last second of sleep, if any, runs out by itself.
  [ -z "$E2E_WATCHDOG_PID" ] || e2e_stop_pid "$E2E_WATCHDOG_PID"
  if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
    rm -rf "$E2E_TMP/prefix"
    if [ "$status" -eq 0 ] && [ "${SHOAL_KEEP_TMP:-0}" != 1 ]; then
      rm -rf "$E2E_TMP"
    else
      log "logs and screenshots kept in $E2E_TMP"
    fi
  fi
  if [ "$status" -eq 0 ]; then log "passed"; fi
  exit "$status"
}

# ---- processes ----

# wine_start <var> <log> <program> [args...]: starts a Windows program in the background
# and stores its pid in <var>. The pid is the Windows process itself (wine execs it).
wine_start() {
  local var=$1 logfile=$2
  shift 2
  wine "$@" >"$logfile" 2>&1 &
  local started=$!
  E2E_PIDS+=("$started")
  printf -v "$var" '%s' "$started"
}

# parent_start: the helper's 320 x 240 window to host a preview in; sets PARENT_PID,
# PARENT_INFO (the helper's description of the window) and PARENT (its handle).
parent_start() {
  wine_start PARENT_PID "$E2E_TMP/parent.out" "$SHOAL_E2E_HELPER" make-parent 320 240
  wait_until 30 grep -q '^hwnd=' "$E2E_TMP/parent.out" || fail "the helper made no parent window"
  PARENT_INFO=$(cat "$E2E_TMP/parent.out")
  PARENT=$(kv hwnd "$PARENT_INFO")
}

E2E_SAVER_COUNT=0
# saver_start [args...]: starts shoal.scr (or SAVER_PROGRAM, a copy elsewhere) with the
# given command line; sets SAVER_PID. Its output goes to saver-<n>.log, which a failure shows.
# With E2E_RENDER=noop the GL driver discards every drawing call, so the saver presents
# far above 65 frames per second whatever the machine's load, as an empty device does;
# the frame-rate check then fires after its first 5 s window.
saver_start() {
  E2E_SAVER_COUNT=$((E2E_SAVER_COUNT + 1))
  local noop=0
  [ "${E2E_RENDER:-}" = noop ] && noop=1
  local program=${SAVER_PROGRAM:-$SHOAL_SCR}
  GALLIUM_NOOP=$noop wine_start SAVER_PID "$E2E_TMP/saver-$E2E_SAVER_COUNT.log" "$program" "$@"
  log "$(basename "$program") $* (pid $SAVER_PID)"
}

# helper <args...>: runs the test helper to its end and prints what it printed.
# Its own exit code is returned; a helper that hangs is ended after 60 s.
helper() {
  timeout -k 5 60 wine "$SHOAL_E2E_HELPER" "$@" 2>>"$E2E_TMP/helper.log"
}

# wait_exit <pid> <seconds>: waits for a process this shell started, without polling.
# Returns 0 and sets EXIT_CODE when it ended in time; returns 1 when it still runs.
wait_exit() {
  local pid=$1 seconds=$2
  if [ -n "${E2E_EXIT[$pid]:-}" ]; then EXIT_CODE=${E2E_EXIT[$pid]}; return 0; fi
  # The timer is left to run out (or to the clean-up): killing a freshly forked child
  # before it has become sleep would run this shell's traps in it.
  sleep "$seconds" &
  local timer=$! who='' rc=0 since
  since=$(now_ms)
  E2E_PIDS+=("$timer")
  wait -n -p who "$pid" "$timer" || rc=$?
  if [ "$who" = "$pid" ]; then
    local took=$(($(now_ms) - since))
    [ "$took" -lt 3000 ] || log "pid $pid took $took ms to end"
    E2E_EXIT[$pid]=$rc
    EXIT_CODE=$rc
    return 0
  fi
  return 1
}

# expect_exit <pid> <seconds> <code> <what>: the process ends in time with that code.
expect_exit() {
  local pid=$1 seconds=$2 code=$3 what=$4
  wait_exit "$pid" "$seconds" || fail "$what: still running after ${seconds}s"
  [ "$EXIT_CODE" = "$code" ] || fail "$what: exit code $EXIT_CODE, expected $code"
}

# is_running <pid>: the process has not ended yet.
is_running() {
  [ -z "${E2E_EXIT[$1]:-}" ] && e2e_own_job "$1"
}

# wait_until <seconds> <command...>: re-checks a condition every 20 ms until it holds.
wait_until() {
  local seconds=$1
  shift
  local end=$(($(date +%s%N) + ${seconds%.*} * 1000000000))
  case $seconds in *.*) local frac=${seconds#*.}000; end=$((end + 10#${frac:0:3} * 1000000)) ;; esac
  while ! "$@"; do
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.02
  done
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# ---- windows and message boxes (through the helper) ----

# kv <key> <text>: the value of key=value in the helper's output (first match).
kv() { printf '%s\n' "$2" | sed -n "s/^$1=//p" | head -n 1; }

# no_boxes <what>: no message box is on screen; else fails with the boxes seen.
no_boxes() {
  local boxes
  boxes=$(helper boxes) || true
  [ -z "$boxes" ] || fail "$1: unexpected message box:
$boxes"
}

# wait_window <class> <title|-> <seconds> [menu|fullscreen|ready]: sets WINDOW
# (the helper's description); fails the test on timeout.
wait_window() {
  local class=$1 title=$2 seconds=$3 condition=${4:-}
  WINDOW=$(helper wait-window "$class" "$title" "$((seconds * 1000))" $condition) ||
    fail "no window of class '$class' title '$title' ${condition:+($condition) }within ${seconds}s${WINDOW:+; last seen:
$WINDOW}"
}

# find_window <class> [title]: sets WINDOW; returns 1 when there is none.
find_window() { WINDOW=$(helper find "$@"); }

# read_box <caption> <seconds>: sets BOX, BOX_TEXT (escaped as \n) and BOX_ICON.
read_box() {
  BOX=$(helper msgbox "$1" "$(($2 * 1000))") || fail "no message box '$1' within ${2}s"
  BOX_TEXT=$(kv text "$BOX")
  BOX_ICON=$(kv icon "$BOX")
}

# press_box <caption> [seconds]: presses the box's OK button and waits until it is gone.
press_box() { helper press "$1" "$((${2:-5} * 1000))" || fail "cannot press the message box '$1'"; }

# watch_hidden <hwnd>: starts watching the window with the helper's wait-hidden and
# returns once the watch is armed. watched_hidden <seconds> then waits until the helper
# saw the window hidden or destroyed and sets HIDDEN_MS: an upper bound of the time from
# the moment watched_hidden's caller noted in SENT_AT (ms) to the hiding. Hiding is the
# first step of destroying a window. (Neither the X window, which Wine tears down only
# after waiting 2 s for a window manager that is not there, nor the helper's own exit,
# which can lag by seconds, is a measure.)
watch_hidden() {
  E2E_WATCH_OUT=$E2E_TMP/watch-$1-$(now_ms).out
  wine_start E2E_WATCH_PID "$E2E_WATCH_OUT" "$SHOAL_E2E_HELPER" wait-hidden "$1" 60000
  wait_until 20 grep -q '^armed=1' "$E2E_WATCH_OUT" || fail "cannot watch window $1"
  E2E_ARMED_SEEN=$(now_ms)
}
watched_hidden() {
  wait_until "$1" grep -q '^hidden_after_ms=' "$E2E_WATCH_OUT" || return 1
  local after
  after=$(sed -n 's/^hidden_after_ms=//p' "$E2E_WATCH_OUT")
  HIDDEN_MS=$((after - (SENT_AT - E2E_ARMED_SEEN)))
}

# wait_saver_window [seconds]: waits for the run-mode window in full screen with its
# message loop running (it answers a sent message); sets WINDOW and SAVER_HWND.
wait_saver_window() {
  local since
  since=$(now_ms)
  wait_window "vel WindowClassName" - "${1:-30}" ready
  SAVER_HWND=$(kv hwnd "$WINDOW")
  log "saver window $SAVER_HWND ready after $(($(now_ms) - since)) ms"
}

# The texts the saver shows in its own boxes (escaped as the helper prints them).
NOTICE_TEXT='fpsが65以上で動作しました。\n\nこのスクリーンセーバーは60fpsでの動作を想定していますので終了します。\n\n画面のリフレッシュレートを60ヘルツに設定してから再度試行して下さい。'
REFCOUNT_TEXT='A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).'

# expect_clean_exit <pid> [seconds]: the saver ends by itself with exit code 0 and leaves
# no box behind; a box on screen (the reference-count box above all) is named.
expect_clean_exit() {
  local pid=$1 seconds=${2:-15}
  if ! wait_exit "$pid" "$seconds"; then
    local boxes
    boxes=$(helper boxes) || true
    case $boxes in *"$REFCOUNT_TEXT"*) fail "the close showed the reference-count box" ;; esac
    fail "the saver did not end within ${seconds}s"
  fi
  [ "$EXIT_CODE" = 0 ] || fail "the saver ended with exit code $EXIT_CODE"
}

# ---- input (real X events through XTEST) ----

send_keys() { xdotool key --delay 30 "$@"; }
send_click() { xdotool click "$1"; }
mouse_to() { xdotool mousemove "$1" "$2"; }
mouse_by() { xdotool mousemove_relative -- "$1" "$2"; }

# send_input <input>: one entry of an input table:
#   key:<keys>     xdotool key names, chords with +; a number is an X keycode (the numeric
#                  pad is sent by keycode, as xdotool would otherwise toggle Num Lock)
#   click:<button> 1 left, 2 middle, 3 right, 4 and 5 the wheel
#   move:<dx>,<dy> the pointer there and back
send_input() {
  case $1 in
    key:*) send_keys ${1#key:} ;;
    click:*) send_click "${1#click:}" ;;
    move:*) local d=${1#move:}; mouse_by "${d%,*}" "${d#*,}"; mouse_by "-${d%,*}" "-${d#*,}" ;;
    *) fail "unknown input '$1'" ;;
  esac
}

# X keycodes of the numeric pad in Xvfb's default keymap.
KP_2=88 KP_4=83 KP_5=84 KP_6=85 KP_8=80 KP_ADD=86 KP_SUBTRACT=82

# check_input_table <name|input|messages> ...: shows the helper's key-log window, sends
# every input and checks that Windows sees exactly the messages listed ("keydown=81",
# "syskeydown=18 syskeydown=88", "lbuttondown=1", "-" for none), so a table of the
# saver's inputs cannot pass because an input never arrived as meant.
# It first turns Num Lock on, into the key-log window: Wine then knows the lock state,
# the numeric pad gives its VK_NUMPAD codes, and no later Wine window receives a made-up
# Num Lock press to bring its key state in line.
check_input_table() {
  local entry expected=(keydown=144) count=1 name input messages m
  for entry in "$@"; do
    IFS='|' read -r name input messages <<<"$entry"
    [ "$messages" = - ] && continue
    for m in $messages; do expected+=("$m"); count=$((count + 1)); done
  done
  local out=$E2E_TMP/keylog.out pid
  wine_start pid "$out" "$SHOAL_E2E_HELPER" keylog 30000 "$count"
  wait_until 30 grep -q '^ready=1' "$out" || fail "the key-log window did not open"
  send_keys Num_Lock
  for entry in "$@"; do
    IFS='|' read -r name input messages <<<"$entry"
    send_input "$input"
  done
  wait_exit "$pid" 40 || fail "the key-log window did not end"
  local seen
  seen=$(grep -v '^ready=' "$out" | tr '\n' ' ')
  [ "$seen" = "${expected[*]} " ] ||
    fail "the inputs reach a Wine window as: ${seen}; expected: ${expected[*]}"
}

# screenshot <name>: the whole display as $E2E_TMP/<name>.png; prints the path.
screenshot() {
  local file=$E2E_TMP/$1.png
  import -display "$DISPLAY" -window root "$file" 2>>"$E2E_TMP/import.log" || return 1
  echo "$file"
}

# ---- assertions ----

assert_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }
assert_contains() { case $1 in *"$2"*) ;; *) fail "$3: '$1' does not contain '$2'" ;; esac; }

# On failure: every message box still on screen, and the tail of the saver logs.
e2e_diagnose() {
  [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || return 0
  local boxes
  boxes=$(timeout 20 wine "$SHOAL_E2E_HELPER" boxes 2>/dev/null) || true
  [ -n "$boxes" ] && log "message boxes on screen:
$boxes"
  screenshot failure >/dev/null 2>&1 || true
  local f
  for f in "$E2E_TMP"/saver-*.log; do
    [ -s "$f" ] && log "$(basename "$f"): $(tail -n 5 "$f")"
  done
  return 0
}
