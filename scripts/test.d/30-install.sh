#!/usr/bin/env bash
# cmake --install puts the program, its menu entry, its software-centre description and its
# icon in the usual places, and the desktop's own checkers accept the entry and the
# description.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "${BUILD_DIR:-$root/build-test}" --prefix "$prefix" >/dev/null
entry=share/applications/quarlen-mugen-config.desktop
metainfo=share/metainfo/io.github.quarlen.mugen_config.metainfo.xml
for f in bin/quarlen-mugen-config "$entry" "$metainfo" \
         share/icons/hicolor/scalable/apps/quarlen-mugen-config.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
  echo "installed: $f"
done

# Any hint counts: an entry the menus would show twice is a fault too.
out=$(desktop-file-validate "$prefix/$entry" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
echo "desktop-file-validate: $entry is valid"
appstreamcli validate --no-net --pedantic "$prefix/$metainfo"
grep -qx 'StartupWMClass=quarlen-mugen-config' "$prefix/$entry"

# The program's own executable does not load the toolkit (the check runs on the core alone);
# it starts the installed window program for everything else.
[ -x "$prefix/libexec/quarlen-mugen-config-window" ] \
  || { echo "not installed: libexec/quarlen-mugen-config-window"; exit 1; }
if readelf -d "$prefix/bin/quarlen-mugen-config" | grep -q 'NEEDED.*libQt'; then
  echo "bin/quarlen-mugen-config loads Qt"; exit 1
fi
echo "installed: libexec/quarlen-mugen-config-window; bin/quarlen-mugen-config loads no Qt"

# The installed program answers on the command line without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/quarlen-mugen-config" --version)
echo "$version" | grep -Eqx 'quarlen-mugen-config [0-9]+\.[0-9]+\.[0-9]+' || { echo "$version"; exit 1; }
grep -q "version=\"${version#quarlen-mugen-config }\"" "$prefix/$metainfo" \
  || { echo "the description's release is not $version"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/bin/quarlen-mugen-config" --help \
  | grep -q -- '--settings'
echo "command line: $version; --help answers without a display"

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
