#!/usr/bin/env bash
# The Windows build: cross-compiled with MinGW-w64, every test run under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

# The -posix compilers: the win32 thread model lacks std::mutex.
bash .ci/install-packages.sh --no-install-recommends \
  g++-mingw-w64-x86-64-posix wine wine64 libcli11-dev nlohmann-json3-dev libeigen3-dev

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
