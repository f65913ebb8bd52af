#!/usr/bin/env bash
# The program installs an archive from the command line: the demo's own character, packed
# as a zip, goes into a copy of the demo installation with its roster line; an archive with
# an entry that climbs out of its folder is refused and writes nothing.
#   install_command.sh PROGRAM DEMO_FOLDER
set -euo pipefail
program=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/mugen"
rm -rf "$work/mugen/chars/ryo"
(cd "$demo/chars" && python3 - "$work" <<'PY'
import sys, zipfile
work = sys.argv[1]
with zipfile.ZipFile(work + "/ryo.zip", "w") as z:
    z.write("ryo/ryo.def", "Ryo Pack/ryo/ryo.def")
    z.write("ryo/ryo.sff", "Ryo Pack/ryo/ryo.sff")
with zipfile.ZipFile(work + "/named.zip", "w") as z:
    z.write("ryo/ryo.def", "\u30ea\u30e7\u30a6/ryo.def")
    z.write("ryo/ryo.sff", "\u30ea\u30e7\u30a6/ryo.sff")
with zipfile.ZipFile(work + "/bad.zip", "w") as z:
    z.write("ryo/ryo.def", "ryo/ryo.def")
    z.writestr("../outside.def", "x")
PY
)
before=$(cat "$work/mugen/data/select.def")
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --install "$work/ryo.zip" --engine "$work/mugen" \
  >"$work/out" 2>&1 || { cat "$work/out"; echo "install: exit $?"; exit 1; }
cmp -s "$demo/chars/ryo/ryo.sff" "$work/mugen/chars/ryo/ryo.sff" || { echo "install: no sprite"; exit 1; }
added=$(diff <(echo "$before") "$work/mugen/data/select.def" | grep -c '^>' || true)
[ "$added" -eq 1 ] || { echo "install: $added roster lines added"; exit 1; }
grep -q '^ryo\\ryo.def,' "$work/mugen/data/select.def" || { echo "install: no roster line"; exit 1; }
grep -q 'chars/ryo/' "$work/out" || { cat "$work/out"; echo "install: not said where"; exit 1; }

# A folder name outside ASCII is kept, whatever the locale the command runs in.
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$program" --install "$work/named.zip" \
  --engine "$work/mugen" >"$work/out" 2>&1 || { cat "$work/out"; echo "install: named.zip"; exit 1; }
[ -f "$work/mugen/chars/$(printf '\343\203\252\343\203\247\343\202\246')/ryo.sff" ] ||
  { ls "$work/mugen/chars"; echo "install: the folder's name was not kept"; exit 1; }
# ...and said as it is on disk, in UTF-8.
grep -q "chars/$(printf '\343\203\252\343\203\247\343\202\246')/" "$work/out" ||
  { cat "$work/out"; echo "install: the folder's name was not said as on disk"; exit 1; }

rm "$work/out"
snapshot() { (cd "$work" && find . -path ./out -prune -o -print | sort && cat mugen/data/select.def); }
was=$(snapshot)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --install "$work/bad.zip" --engine "$work/mugen" \
  >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/out"; echo "install of ../: exit $status"; exit 1; }
grep -q 'outside.def' "$work/out" || { cat "$work/out"; echo "install of ../: not named"; exit 1; }
[ "$(snapshot)" = "$was" ] || { echo "install of ../: something was written"; exit 1; }
echo "install: demo character installed, climbing archive refused"
