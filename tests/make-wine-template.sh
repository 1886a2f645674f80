#!/usr/bin/env bash
# Makes the Wine prefix that every Wine test copies, once per build tree. Safe to run
# again (it does nothing once the prefix is ready) and from several tests at once (one
# of them builds it under a lock, the others wait for it).
#   usage: make-wine-template.sh <template-folder>
set -euo pipefail
template=$(realpath -m "$1")
mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock -w 600 9 || { echo "make-wine-template: timed out waiting for the lock" >&2; exit 1; }
[ -f "$template/.ready" ] && exit 0

building=$template.building
rm -rf "$building"
mkdir -p "$building"
export WINEPREFIX=$building WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
cleanup() {
  local status=$?
  wineserver -k 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
  [ "$status" -eq 0 ] || rm -rf "$building"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
timeout 300 wineboot -i >/dev/null 2>&1
# Every file of the prefix is written once the server has gone.
timeout 120 wineserver -w
[ -f "$building/system.reg" ] || { echo "make-wine-template: wineboot made no registry" >&2; exit 1; }
touch "$building/.ready"
rm -rf "$template"
mv "$building" "$template"
