#!/usr/bin/env bash
# Installs what is missing, builds, and opens the program on a scratch copy of the demo
# installation (the repository's copy is never changed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" run
BUILD_TARGET=quarlen-mugen-config "$root/scripts/build.sh"

scratch="$root/scratch/demo-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$scratch"
cp -r "$root/examples/mugen" "$scratch/mugen"
# The settings file names the engine folder in the program's own form ("\" separators).
printf '%s\\\r\n' "$(printf '%s' "$scratch/mugen" | tr '/' '\\')" > "$scratch/rzk.cfg"
echo "Demo installation: $scratch/mugen"
cd "$scratch"
exec "${BUILD_DIR:-$root/build}/quarlen-mugen-config"
