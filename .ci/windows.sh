#!/usr/bin/env bash
# The Windows build: cross-compiled with MinGW-w64, every test run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

# The -posix compilers: the win32 thread model lacks std::mutex.
bash .ci/install-packages.sh --no-install-recommends \
  g++-mingw-w64-x86-64-posix wine wine64 libcli11-dev nlohmann-json3-dev \
  libeigen3-dev dpkg-dev

# yaml-cpp for the target, which Debian ships no MinGW build of: Debian's
# own source package (apt-get source, from a deb-src entry for bookworm
# added here when apt has none), built with the same toolchain into
# build/windows-deps and found there through VARNEL_MINGW_PREFIX.
deps="$PWD/build/windows-deps"
if [[ ! -f $deps/prefix/lib/cmake/yaml-cpp/yaml-cpp-config.cmake ]]; then
  rm -rf "$deps" && mkdir -p "$deps"
  if ! (cd "$deps" && apt-get source -qq yaml-cpp >/dev/null 2>&1); then
    if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d; then
      cat >/etc/apt/sources.list.d/varnel-deb-src.sources <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    fi
    apt-get update -qq
    (cd "$deps" && apt-get source -qq yaml-cpp >/dev/null)
  fi
  source=$(find "$deps" -maxdepth 1 -type d -name 'yaml-cpp-*' | head -n 1)
  cmake -S "$source" -B "$deps/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DYAML_CPP_BUILD_TESTS=OFF \
    -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF \
    -DYAML_BUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
    >/dev/null
  cmake --build "$deps/build" >/dev/null
  cmake --install "$deps/build" >/dev/null
fi
export VARNEL_MINGW_PREFIX="$deps/prefix"

# A fresh Wine prefix for this run only. Wine leaves a wineserver and helper
# processes running after the programs it runs; they are started here with
# their output on /dev/null, so none of them holds ctest's or the caller's
# pipes open, and they are all ended on the way out.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
export WINEDEBUG=-all
cleanUp() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanUp EXIT

# One persistent server for the whole run spares starting one per test.
wineserver -p >/dev/null 2>&1 </dev/null
wineboot -i >/dev/null 2>&1 </dev/null

cmake --workflow --preset windows
