#!/usr/bin/env bash
# cmake --install puts the program, its menu entry and its icon in the usual places.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "${BUILD_DIR:-$root/build-test}" --prefix "$prefix" >/dev/null
for f in bin/quarlen-mugen-config share/applications/quarlen-mugen-config.desktop \
         share/icons/hicolor/scalable/apps/quarlen-mugen-config.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
  echo "installed: $f"
done
# The installed program checks an engine folder without a window or a display: one line per
# problem and a summary; 1 when something is broken, 0 otherwise, 2 for no folder at all.
set +e
report="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$prefix/bin/quarlen-mugen-config" --check "$root/examples/mugen")"
status=$?
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/quarlen-mugen-config" --check "$prefix/none" \
  >/dev/null 2>&1
missing=$?
set -e
last="$(printf '%s\n' "$report" | tail -n 1)"
case "$status:$last" in
  "0:No problems found" | 1:*"problem(s), "*) echo "check: demo installation, exit $status: $last" ;;
  *) echo "check: unexpected exit $status with: $last"; exit 1 ;;
esac
[ "$missing" -eq 2 ] || { echo "check: a missing folder gave exit $missing"; exit 1; }
