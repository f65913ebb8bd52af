#!/usr/bin/env bash
# Installs what is missing on Debian 12:
#   scripts/deps.sh run     what building and running the program needs
#   scripts/deps.sh test    that, and what the tests, benchmarks and fuzzers need (default)
set -euo pipefail

run_packages=(cmake make g++ pkg-config qt6-base-dev libgl1-mesa-dev libarchive-dev
              qt6-translations-l10n)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool clang
               libclang-rt-14-dev clang-format appstream desktop-file-utils python3
               googletest g++-mingw-w64-x86-64-posix wine64 linux-perf)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
