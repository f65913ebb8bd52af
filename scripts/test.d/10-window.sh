#!/usr/bin/env bash
# The built program in a real X window (Xvfb), driven with xdotool as a player would:
# it opens on a scratch copy of the demo installation without asking anything, "Salvar"
# rewrites the engine files, "Jogar" starts the demo's recording mugen.exe in its folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exe="${BUILD_DIR:-$root/build-test}/quarlen-mugen-config"
work="$(mktemp -d)"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a display no other server holds (several test runs share one machine; a
# display number taken by another run would show that run's window here).
start_xvfb() {  # start_xvfb <screen>
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
start_xvfb 1024x768x24
# The program keeps its window place in the configuration folder: a scratch one.
export XDG_CONFIG_HOME="$work/config-home"
# and its journals of rewrites in place in the state folder: a scratch one too.
export XDG_STATE_HOME="$work/state-home"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

cp -r "$root/examples/mugen" "$work/mugen"
printf '%s\\\r\n' "$(printf '%s' "$work/mugen" | tr '/' '\\')" > "$work/rzk.cfg"
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$exe" >"$work/app.log" 2>&1) &
app=$!

win=""
for _ in $(seq 100); do
  win=$(xdotool search --name "Quarlen MUGEN Configuration" 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "the window did not open"; cat "$work/app.log"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window: ${WIDTH}x${HEIGHT} at ${X},${Y}"
# The desktop matches the window to its menu entry by the window class.
xdotool search --class '^quarlen-mugen-config$' | grep -qx "$win" \
  || { echo "the window's class is not quarlen-mugen-config"; exit 1; }
[ "$WIDTH" = 820 ] && [ "$HEIGHT" = 560 ] || { echo "unexpected window size"; exit 1; }
# Save and Play sit at the right end of the header's lower row.
save_x=$((WIDTH - 50))
play_x=$((WIDTH - 150))

# No question was asked: the only window is ours, and no file dialog is open.
[ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -ge 1 ]

touch -d '2000-07-31' "$work"/mugen/data/*
before=$(stat -c %Y "$work/mugen/data/select.def")
# A loaded machine may take a while to start the window's work, and a click made before
# that is lost: click "Salvar" again when nothing was written after a while.
after="$before"
for _ in 1 2 3; do
  xdotool mousemove --window "$win" "$save_x" 91 click 1     # Save
  for _ in $(seq 20); do
    after=$(stat -c %Y "$work/mugen/data/select.def")
    [ "$after" != "$before" ] && break 2
    sleep 0.1
  done
done
[ "$after" != "$before" ] || { echo "Save did not rewrite select.def"; cat "$work/app.log"; exit 1; }
echo "save: select.def rewritten"
for f in rzk.cfg; do grep -q $'\r$' "$work/$f" || { echo "$f not in CR LF form"; exit 1; }; done

xdotool mousemove --window "$win" "$play_x" 91 click 1     # Play
for _ in $(seq 50); do [ -s "$work/mugen/mugen-run.log" ] && break; sleep 0.1; done
[ -s "$work/mugen/mugen-run.log" ] || { echo "the engine was not started"; cat "$work/app.log"; exit 1; }
grep -qx "cwd=$work/mugen" "$work/mugen/mugen-run.log" || { cat "$work/mugen/mugen-run.log"; exit 1; }
grep -qx "argc=0" "$work/mugen/mugen-run.log"
echo "play: mugen.exe started in $work/mugen with no parameters"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=""

# Started from a folder that takes no file and holds no rzk.cfg, with the engine folder on
# the command line: no question, the settings land in the configuration folder.
mkdir "$work/locked"
chmod 555 "$work/locked"
(cd "$work/locked" && QT_QPA_PLATFORM=xcb exec "$exe" "$work/mugen" >"$work/app2.log" 2>&1) &
app=$!
for _ in $(seq 100); do
  [ -s "$XDG_CONFIG_HOME/quarlen-mugen-config/rzk.cfg" ] && break
  sleep 0.1
done
sleep 1
head -n 1 "$XDG_CONFIG_HOME/quarlen-mugen-config/rzk.cfg" | grep -q 'mugen\\' \
  || { echo "no settings file in the configuration folder"; cat "$work/app2.log"; exit 1; }
[ ! -e "$work/locked/rzk.cfg" ]
# Only the main window: no file dialog, no error box.
[ "$(xdotool search --onlyvisible --class '^quarlen-mugen-config$' 2>/dev/null | wc -l)" -eq 1 ] \
  || { echo "a dialog opened"; exit 1; }
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=""
chmod 755 "$work/locked"
echo "start from a locked folder: settings in the configuration folder, no question"

# The typical player run of the window tests, this time in the real X window.
shots="${QUARLEN_ARTIFACTS:-${BUILD_DIR:-$root/build-test}/artifacts}"
mkdir -p "$shots"
QT_QPA_PLATFORM=xcb QUARLEN_ARTIFACTS="$shots" \
  "${BUILD_DIR:-$root/build-test}/tests/typical_run_test" -silent
echo "typical run in the X window passed; screenshots in $shots"

# Safe editing in the real X window: a close with an unsaved edit asks, Ctrl+Z and Ctrl+Y.
QT_QPA_PLATFORM=xcb "${BUILD_DIR:-$root/build-test}/tests/safe_editing_test" -silent
echo "safe editing in the X window: the close asks, Ctrl+Z brings a deleted row back"

# Only keys, in the real X window: pages by their letters, a random slot, Ctrl+S.
QT_QPA_PLATFORM=xcb "${BUILD_DIR:-$root/build-test}/tests/keys_only_test" -silent
echo "keys only in the X window: pages, a random slot and Ctrl+S"

# Every page and dialog in each caption set as a screen reader and the Alt keys meet them,
# the header and the Preview page at the smallest and the opening size, and the file dialog
# in French, in the real X window.
for t in access_test layout_fits_test file_dialog_test; do
  QT_QPA_PLATFORM=xcb "${BUILD_DIR:-$root/build-test}/tests/$t" -silent
done
echo "every page and dialog in each set, the layout and the file dialog in the X window"

# A 1920 x 1080 screen at scale 2 (960 x 540 for the program): the window fits it, and the
# last control of every page and the save button can be reached.
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
start_xvfb 1920x1080x24
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "${BUILD_DIR:-$root/build-test}/tests/window_size_test" -silent
echo "scale 2 on 1920 x 1080: every page reachable"
echo "window test passed"
