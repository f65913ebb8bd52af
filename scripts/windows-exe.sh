#!/usr/bin/env bash
# Builds the program with its window for 64-bit Windows as one statically linked .exe:
#   1. fetches Debian's qtbase source package (bookworm) with apt-get source, through an apt
#      state folder of its own (the system's apt configuration is left as it is);
#   2. cross-builds Qt's base module (Core, Gui, Widgets, the "windows" platform plugin) with
#      MinGW-w64 as static libraries, using this machine's Qt 6 host tools (moc, rcc, uic);
#   3. cross-builds the program against it.
# Everything lands in build-qt-windows/ (QUARLEN_QT_WINDOWS to choose another folder); a
# second run reuses what the first one fetched and built.
#   scripts/windows-exe.sh          build; the .exe is build-qt-windows/program/...
#   scripts/windows-exe.sh --run    also start it under wine on examples/mugen in a virtual
#                                   display and save a screenshot beside it
# Not part of the tests. JOBS (default 6) limits the compiler jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${QUARLEN_QT_WINDOWS:-$root/build-qt-windows}"
jobs="${JOBS:-6}"
run=0
case "${1:-}" in
  "") ;;
  --run) run=1 ;;
  *) echo "usage: $0 [--run]" >&2; exit 2 ;;
esac

# The Qt version of the host tools and of the source must be the same.
qt_version=6.4.2+dfsg-10
packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
          qt6-translations-l10n dpkg-dev xz-utils ca-certificates)
if [ "$run" -eq 1 ]; then packages+=(wine64 xvfb xauth imagemagick); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
if [ "$host_version" != "$qt_version" ]; then
  echo "the host Qt is $host_version; this script builds Qt $qt_version for Windows" >&2
  exit 1
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache
                                                -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
mkdir -p "$out"
src="$out/src/qt6-base-${qt_version%-*}"

# 1. The source, through a private apt state: a deb-src list, its index and its cache.
if [ ! -f "$src/CMakeLists.txt" ]; then
  apt_dir="$out/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
    "$out/src"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
            -o Debug::NoLocking=1)
  apt-get "${apt_opts[@]}" update
  (cd "$out/src" && apt-get "${apt_opts[@]}" source "qt6-base=$qt_version")
fi

# 2. Qt's base module for Windows, static, into $out/qt.
qt="$out/qt"
if [ ! -f "$qt/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
  # Debian's source leaves out the Wintab headers the tablet support needs, and this
  # machine's pkg-config would hand the cross build its own libraries: both are off. The
  # libraries Qt bundles stand in for the system ones, which MinGW does not have. OpenGL
  # stays: this Qt's Windows platform plugin does not compile without it.
  cmake -S "$src" -B "$out/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF -DQT_GENERATE_SBOM=OFF \
    -DFEATURE_pkg_config=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF
  cmake --build "$out/qt-build" -j"$jobs"
  cmake --install "$out/qt-build" >/dev/null
fi

# 3. The program, its window linked with the static Qt, without symbols (half the size).
# Qt's own toolchain file loads the MinGW one and adds the Qt folder to where a cross build
# looks for packages.
program="$out/program"
cmake -S "$root" -B "$program" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-s \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQUARLEN_GUI=ON -DQUARLEN_TESTS=OFF -DQUARLEN_WERROR=ON
cmake --build "$program" -j"$jobs"
exe="$program/quarlen-mugen-config-window.exe"
ls -l "$exe"

if [ "$run" -eq 1 ]; then
  # A wine prefix of its own, a virtual display, the demo installation; the screenshot is
  # taken once the window has had time to come up. Under wine, Qt's native font engines
  # draw no text in line edits (labels, tables and buttons are fine): the window is drawn
  # with Qt's FreeType engine there. Windows itself needs no such option.
  prefix="$(mktemp -d)"
  export WINEPREFIX="$prefix/wine" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
  cleanup() {
    /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  }
  trap cleanup EXIT
  mkdir -p "$WINEPREFIX"
  cp -r "$root/examples/mugen" "$prefix/mugen"
  shot="$program/window-under-wine.png"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 </dev/null
    /usr/lib/wine/wine64 "$1" -platform windows:fontengine=freetype "$2" \
      >"$3/window.log" 2>&1 </dev/null &
    sleep "${WAIT:-20}"
    import -window root "$4"
    kill $! 2>/dev/null || true' _ "$exe" "Z:${prefix//\//\\}\\mugen" "$prefix" "$shot"
  cat "$prefix/window.log"
  echo "screenshot: $shot"
fi
