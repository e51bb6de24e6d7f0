#!/usr/bin/env bash
# Builds the Python module, installs it with the tool into a temporary
# prefix, and runs the package's tests with Debian's python3 against the
# installed copy, not the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

# Debian's interpreter, whatever python3 comes first on PATH: it is the one
# that has python3-pybind11, numpy, matplotlib and pytest.
python=/usr/bin/python3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build="$work/build"
prefix="$work/prefix"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVARNEL_BUILD_PYTHON=ON -DVARNEL_BUILD_TESTS=OFF \
  -DPython3_EXECUTABLE="$python" >/dev/null
cmake --build "$build" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

site="$(sed -n 's/^VARNEL_PYTHON_INSTALL_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
package="$prefix/$site/varnel"
echo "python: installed $(cd "$package" && ls | tr '\n' ' ')under $prefix/$site"

# Run from a folder that holds no copy of the package, so that only the
# installed one can be imported; a test checks varnel.__file__ too.
export PYTHONPATH="$prefix/$site"
export VARNEL_EXE="$prefix/bin/Varnel"
export VARNEL_CHECK_EXE="$prefix/bin/varnel-check"
export VARNEL_CONVERT_EXE="$prefix/bin/varnel-convert"
export VARNEL_EXPECT_PACKAGE_UNDER="$prefix"
export PYTHONDONTWRITEBYTECODE=1  # nothing written into the source tree
cd "$work"
"$python" -c 'import varnel, sys; print("python: imports", varnel.__file__)'
status=0
"$python" -m pytest -ra -p no:cacheprovider "$root/python/tests" || status=$?
# pytest exits 5 when it collected no test: that is a failure here too.
if ((status == 5)); then
  echo "python: pytest collected no tests" >&2
  exit 1
fi
exit "$status"
