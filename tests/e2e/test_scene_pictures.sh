#!/usr/bin/env bash
# The scene's pictures against the saver's folder: with all of them the scene
# builds and the saver closes without the reference-count box; a missing or a
# damaged picture makes the set-up fail on the full-screen device and again on
# the windowed reference device, so the user sees the generic error twice
# (first as the warning before the switch, then as the fatal box) and the saver
# ends without crashing and without a reference-count box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init

GENERIC='Generic application error. Enable\ndebug output for detailed information.'
REFCOUNT='A D3D object has a non-zero reference'

# make_folder <name>: a folder holding the saver and its eleven pictures; prints its path.
make_folder() {
  local dir=$E2E_TMP/$1
  mkdir -p "$dir"
  cp "$SHOAL_SCR" "$SHOAL_BIN_DIR"/*.jpg "$dir/"
  echo "$dir"
}

# The whole scene: it runs, and closing it releases every device object.
dir=$(make_folder complete)
SAVER_PROGRAM="$dir/shoal.scr" saver_start /s
wait_window "vel WindowClassName" - 15 fullscreen
sleep 1.5
is_running "$SAVER_PID" || fail "complete folder: the saver ended by itself"
no_boxes "complete folder"
send_keys Escape
expect_exit "$SAVER_PID" 15 0 "complete folder: close"
no_boxes "complete folder, after closing"

# A damaged folder: each case edits one picture.
cases=(
  "missing_picture_E|rm \"\$dir/gazouE.jpg\""
  "corrupt_floor|head -c 700 \"\$SHOAL_BIN_DIR/floor.jpg\" >\"\$dir/floor.jpg\""
  "png_as_block|printf '\\x89PNG\\r\\n\\x1a\\n\\0\\0\\0\\rIHDR' >\"\$dir/block.jpg\""
)
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  edit=${entry#*|}
  dir=$(make_folder "$name")
  eval "$edit"
  SAVER_PROGRAM="$dir/shoal.scr" saver_start /s
  read_box tkq2 20
  case $BOX_TEXT in *"$REFCOUNT"*) fail "$name: reference-count box after the first failure" ;; esac
  assert_contains "$BOX_TEXT" "$GENERIC" "$name: first box"
  assert_contains "$BOX_TEXT" 'Switching to the reference rasterizer' "$name: first box"
  press_box tkq2
  read_box tkq2 30
  case $BOX_TEXT in *"$REFCOUNT"*) fail "$name: reference-count box after the second failure" ;; esac
  assert_contains "$BOX_TEXT" "$GENERIC" "$name: second box"
  assert_contains "$BOX_TEXT" 'This sample will now exit.' "$name: second box"
  press_box tkq2
  expect_exit "$SAVER_PID" 15 0 "$name: exit after the fatal box"
  no_boxes "$name: after the saver ended"
  log "$name: two boxes, clean exit"
done
