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
