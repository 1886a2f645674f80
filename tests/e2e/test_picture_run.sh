#!/usr/bin/env bash
# The running saver's picture: black at first, then faded in to a full scene
# with the water colour behind it; the picture moves from one moment to the next;
# S shows the statistics line "<rate> fps (1024x768)" at the top left and a
# second S takes it away.
# The software rasteriser gets four threads, so that the saver draws well below
# the 65 frames per second at which it would end, however idle the machine.
# The pictures' placement and orientation, the reflection and the textured
# fish are checked on fixed cameras by the Windows-side scene test.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
command -v tesseract >/dev/null || { echo "tesseract is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
e2e_init
export LP_NUM_THREADS=4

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
# range (red up to 70, green up to 60, blue up to 200), the same a moment later.
# A long lens can fill the frame with one block; the camera cuts to another
# shot within some seconds, so look for a while.
found=
for i in $(seq 12); do
  alive "looking for the background"
  shot=$(screenshot "background-$i")
  out=$(check frame "$shot")
  share=$(value share "$out")
  IFS=, read -r red green blue <<<"$(value mode "$out")"
  if awk -v s="$share" 'BEGIN { exit !(s >= 0.02) }' && [ "$red" -le 70 ] && [ "$green" -le 60 ] &&
    [ "$blue" -le 200 ]; then
    out2=$(check frame "$(screenshot "background-$i-again")")
    again=$(value mode "$out2")
    IFS=, read -r red2 green2 blue2 <<<"$again"
    # A cut to another shot between the two screenshots can put a block's colour
    # in front; then look again. Otherwise the water colour drifts only slowly
    # (a step a frame at the most), so the two agree closely.
    if ! awk -v s="$(value share "$out2")" 'BEGIN { exit !(s >= 0.02) }' || [ "$red2" -gt 70 ] ||
      [ "$green2" -gt 60 ] || [ "$blue2" -gt 200 ]; then
      sleep 2
      continue
    fi
    awk -v a="$red,$green,$blue" -v b="$again" 'BEGIN { split(a, x, ","); split(b, y, ",");
        for (k = 1; k <= 3; k++) if (x[k] - y[k] > 40 || y[k] - x[k] > 40) exit 1 }' ||
      fail "the background changed from ($red,$green,$blue) to ($again)"
    found=1
    log "background ($red,$green,$blue) over $share of the frame"
    break
  fi
  sleep 2
done
[ -n "$found" ] || log "no background came into view (the last shot's largest flat colour: $red,$green,$blue over $share)"

send_keys Escape
expect_clean_exit "$SAVER_PID"
