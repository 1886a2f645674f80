#!/usr/bin/env bash
# Installs what is missing, builds, and runs the saver in run mode ("/s"): on $DISPLAY
# when there is one (until you end it with a key or a click), otherwise on a private
# 1024x768 Xvfb display with a private Wine prefix, where it takes screenshots and a short
# video and then ends the saver with Esc. The pictures land in <build-root>/run-output.
#   usage: run.sh [build-root]     (default: ./build)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
root=$(realpath -m "${1:-$src/build}")
bash "$src/scripts/install-deps.sh"
bash "$src/scripts/build.sh" "$root"

out=$root/run-output
rm -rf "$out"
mkdir -p "$out"
bash "$src/tests/make-wine-template.sh" "$root/windows/wine-template"

export SHOAL_SCR=$root/windows/shoal.scr
export SHOAL_E2E_HELPER=$root/windows/tests/e2e_helper.exe
export SHOAL_WINE_TEMPLATE=$root/windows/wine-template
export SHOAL_TEST_TMP=$root/run-tmp
E2E_NAME=run
if [ -n "${DISPLAY:-}" ]; then
  E2E_USE_DISPLAY=1
  E2E_WATCHDOG_SECONDS=$((24 * 3600))
fi
source "$src/tests/e2e/lib.sh"
e2e_init

# shot <name>: a screenshot into the output folder.
shot() {
  import -display "$DISPLAY" -window root "$out/$1.png" 2>>"$out/run.log" &&
    echo "  $out/$1.png"
}
# The notice of the frame-rate check, if it fired (a display faster than 65 Hz).
take_notice() {
  if BOX=$(helper msgbox zrv2 "$1") 2>/dev/null; then
    printf '%s\n' "$BOX" >"$out/notice.txt"
    echo "  the frame-rate check fired; its notice is in $out/notice.txt"
    helper press zrv2 5000 || true
  fi
}

echo "run: shoal.scr /s on display $DISPLAY"
saver_start /s
if ! WINDOW=$(helper wait-window "vel WindowClassName" - 60000 ready); then
  echo "run: the saver window did not come up; what is on screen:"
  shot startup
  helper boxes | tee "$out/boxes.txt"
  exit 1
fi
echo "run: the saver is running; pictures:"
shot frame-1
if [ "${E2E_USE_DISPLAY:-0}" = 1 ]; then
  echo "run: end the saver with a key or a click"
  while ! wait_exit "$SAVER_PID" 1; do
    take_notice 0
  done
  echo "run: the saver ended with exit code $EXIT_CODE"
  exit 0
fi

# The first frames can be black while the scene fades in: wait for a picture.
picture_on_screen() {
  [ "$(import -display "$DISPLAY" -window root -resize 64x48 png:- 2>/dev/null |
       identify -format %k - 2>/dev/null || echo 0)" -gt 16 ]
}
wait_until 30 picture_on_screen || echo "  (the screen stayed one colour for 30 s)"
shot frame-2
sleep 1; shot frame-3
sleep 1; shot frame-4
send_keys s   # S shows the frame-rate line
sleep 1; shot frame-rate
send_keys s
if ffmpeg -hide_banner -loglevel error -y -f x11grab -video_size 1024x768 -framerate 15 \
     -i "$DISPLAY" -t 4 -pix_fmt yuv420p "$out/animation.mp4" </dev/null 2>>"$out/run.log"; then
  echo "  $out/animation.mp4"
fi
if is_running "$SAVER_PID" && find_window "vel WindowClassName"; then
  send_keys Escape
else
  take_notice 5000
fi
if wait_exit "$SAVER_PID" 30; then
  echo "run: the saver ended with exit code $EXIT_CODE"
else
  echo "run: the saver did not end; what is on screen:"
  helper boxes | tee "$out/boxes.txt"
  exit 1
fi
echo "run: output in $out"
