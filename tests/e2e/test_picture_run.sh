#!/usr/bin/env bash
# The running saver's picture: black at first, then faded in to a full scene
# with the water colour behind it; the picture moves from one moment to the next;
# S shows the statistics line "<rate> fps (1024x768)" at the top left and a
# second S takes it away.
# The software rasteriser gets one thread, so that the saver draws well below
# the 65 frames per second at which it would end, however idle the machine
# (with four it drew more than that on an idle machine).
# The pictures' placement and orientation, the reflection and the textured
# fish are checked on fixed cameras by the Windows-side scene test.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
command -v tesseract >/dev/null || { echo "tesseract is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
e2e_init
export LP_NUM_THREADS=1

check() { python3 "$(dirname "$0")/picture_check.py" "$@"; }
# value <key> <output of check>
value() { kv "$1" "$(printf '%s\n' "$2" | tr ' ' '\n')"; }
# stats_line <shot>: what OCR reads in the statistics line's place. OCR of so
# small a font now and then takes one glyph for another at one scale, never the
# whole line for text that is not there, so a few scales are read and the first
# reading that has the line's form is taken.
stats_line() {
  check text "$1" "$1.pgm" >/dev/null
  local scale reading first=
  for scale in 75 100 150 200; do
    convert "$1.pgm" -resize "$scale%" "$1.$scale.pgm"
    reading=$(tesseract "$1.$scale.pgm" - --psm 7 2>/dev/null | head -n 1)
    [ -n "$first" ] || first=$reading
    if [[ $reading =~ $STATS_PATTERN ]]; then
      echo "$reading"
      return
    fi
  done
  echo "$first"
}
STATS_PATTERN='^[0-9]+\.[0-9][0-9] fps \(1024x768\)$'
alive() { is_running "$SAVER_PID" || fail "the saver ended by itself ($1)"; }

saver_start /s
wait_saver_window 30

# The fade-in lifts the whole frame from black within a simulated second; it is
# over once the mean brightness stops rising.
previous=0
settled=0
for i in $(seq 120); do
  sleep 0.3
  alive "during the fade-in"
  mean=$(value mean "$(check mean "$(screenshot "fade-$i")")")
  if awk -v m="$mean" -v p="$previous" 'BEGIN { exit !(m > 12 && m - p < 0.05 * m) }'; then
    settled=$((settled + 1))
  else
    settled=0
  fi
  previous=$mean
  [ "$settled" -ge 2 ] && break
done
[ "$settled" -ge 2 ] || fail "the picture did not settle after the fade-in (mean brightness $mean)"
log "faded in: mean brightness $mean"

# The drawing rate depends on the machine's load; each check below waits for a
# few frames to have been presented, as long as it takes, within some seconds.
first=$(screenshot scene-1)
out=$(check frame "$first")
colours=$(value colours "$out")
[ "$colours" -ge 2000 ] || fail "a flat picture: $colours colours"
changed=0
for i in $(seq 10); do
  sleep 0.25
  alive "after the fade-in"
  changed=$(value changed "$(check diff "$first" "$(screenshot "scene-2-$i")")")
  [ "$changed" -ge 100 ] && break
done
[ "$changed" -ge 100 ] || fail "the picture stands still: $changed pixels changed"
log "$colours colours; $changed pixels changed after $i looks"

line=$(stats_line "$first")
[[ ! $line =~ $STATS_PATTERN ]] || fail "a statistics line before S: '$line'"
send_keys s
for i in $(seq 8); do
  sleep 0.4
  line=$(stats_line "$(screenshot "stats-on-$i")")
  [[ $line =~ $STATS_PATTERN ]] && break
done
[[ $line =~ $STATS_PATTERN ]] || fail "S: the statistics line reads '$line'"
log "S: '$line'"
send_keys s
for i in $(seq 8); do
  sleep 0.4
  line=$(stats_line "$(screenshot "stats-off-$i")")
  [[ ! $line =~ $STATS_PATTERN ]] && break
done
[[ ! $line =~ $STATS_PATTERN ]] || fail "a second S left the statistics line: '$line'"
alive "on S"

# Where nothing is drawn, behind and between the blocks, the frame holds the
# water colour: one exact colour over a large part of the frame, in the water's
# range (red up to 70, green up to 60, blue up to 200), the same a moment later
# but for its drift, which is one step a frame at the most in each channel.
# A long lens can fill the frame with one block; the camera cuts to another
# shot within some seconds, so look for a while.
rate=${line%% fps*}
now() { date +%s.%N; }
# water <shot>: sets flat to the shot's largest flat colour as "r,g,b" when it
# could be the water, else to nothing; share and last_mode to that colour's
# part of the frame and the colour itself.
water() {
  local out red green blue
  out=$(check frame "$1")
  share=$(value share "$out")
  IFS=, read -r red green blue <<<"$(value mode "$out")"
  last_mode="$red,$green,$blue"
  flat=
  if awk -v s="$share" 'BEGIN { exit !(s >= 0.02) }' && [ "$red" -le 70 ] && [ "$green" -le 60 ] &&
    [ "$blue" -le 200 ]; then
    flat=$last_mode
  fi
}
# drifted <a> <b> <seconds>: colour b can follow colour a after so many seconds
# of frames at up to twice the rate the statistics line showed.
drifted() {
  awk -v a="$1" -v b="$2" -v t="$3" -v r="$rate" 'BEGIN { split(a, x, ","); split(b, y, ",");
      steps = 2 * r * t + 3;
      for (k = 1; k <= 3; k++) if (x[k] - y[k] > steps || y[k] - x[k] > steps) exit 1 }'
}
found=
for i in $(seq 12); do
  alive "looking for the background"
  # Two screenshots right after one another, then their colours.
  t0=$(now)
  shot1=$(screenshot "background-$i")
  shot2=$(screenshot "background-$i-again")
  t1=$(now)
  water "$shot1"
  first=$flat
  if [ -n "$first" ]; then
    water "$shot2"
    again=$flat
    gap=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    if [ -n "$again" ] && ! drifted "$first" "$again" "$gap"; then
      # A cut between the two can put another flat colour in front, a dark
      # block or the floor's mirror; shots last four seconds and more, so a
      # third screenshot then agrees with the second.
      water "$(screenshot "background-$i-third")"
      gap=$(awk -v a="$t0" -v b="$(now)" 'BEGIN { print b - a }')
      [ -n "$flat" ] && drifted "$again" "$flat" "$gap" ||
        fail "the background changed from ($first) to ($again), then to (${flat:-no flat water colour})"
    fi
    if [ -n "$again" ]; then
      found=1
      log "background ($again) over $share of the frame"
      break
    fi
  fi
  sleep 2
done
[ -n "$found" ] || log "no background came into view (the last shot's largest flat colour: $last_mode over $share)"

send_keys Escape
expect_clean_exit "$SAVER_PID"
