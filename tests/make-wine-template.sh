#!/usr/bin/env bash
# Makes the Wine prefix that every Wine test copies, once per build tree.
set -euo pipefail
template=$1
[ -f "$template/.ready" ] && exit 0
rm -rf "$template"
mkdir -p "$template"
export WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
touch "$template/.ready"
