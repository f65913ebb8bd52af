#!/usr/bin/env bash
# Every C++ source is in the form .clang-format gives it.
set -euo pipefail
cd "$(dirname "$0")/../.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
if clang-format --dry-run --Werror $files; then
  echo "format: $(echo "$files" | wc -w) files as .clang-format wants them"
else
  echo "format: run clang-format -i on the files above"
  exit 1
fi
