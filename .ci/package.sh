#!/usr/bin/env bash
# The packages as a user gets them: builds the package preset (the tool, the
# library and the Python module), makes the Debian packages varnel and
# python3-varnel and the tarball with CPack, fails on any lintian error or
# warning, installs both packages with apt, runs the installed Varnel on the
# installed examples in a temporary folder against the reports the tests
# expect, links a program with the installed library through pkg-config,
# imports the installed module, runs python3 -m varnel table and
# the module's tests against the installed copy, and removes both packages
# again.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

# Installing and removing a package needs root; apt waits for another
# apt that holds its lock.
apt=(apt-get -o DPkg::Lock::Timeout=600)
if ((EUID != 0)); then apt=(sudo "${apt[@]}"); fi

rm -f build/package/*.deb build/package/varnel-*.tar.gz
cmake --workflow --preset package

debs=(build/package/varnel_*.deb build/package/python3-varnel_*.deb)
tarballs=(build/package/varnel-*.tar.gz)
for file in "${debs[@]}" "${tarballs[0]}"; do [[ -f $file ]]; done

lintian_args=(--fail-on error,warning)
if ((EUID == 0)); then lintian_args+=(--allow-root); fi
lintian "${lintian_args[@]}" "${debs[@]}"

work=$(mktemp -d)
installed=0
cleanUp() {
  if ((installed)); then
    "${apt[@]}" remove -y python3-varnel varnel >/dev/null
  fi
  rm -rf "$work"
}
trap cleanUp EXIT

export DEBIAN_FRONTEND=noninteractive
"${apt[@]}" install -y "${debs[@]/#/$project/}"
installed=1

examples=/usr/share/doc/varnel/examples
[[ -f /usr/share/man/man1/Varnel.1.gz ]]
check() {
  local input=$1 stem=$2 loaded=$3
  shift 3
  printf 'Oktavo rev. 2021.09.17m1\n%s [%s]\n' "$loaded" "$examples/$input" \
    > "$work/expected-console"
  (cd "$work" && /usr/bin/Varnel "$examples/$input" "$@") > "$work/console"
  cmp "$work/console" "$work/expected-console"
  cmp "$work/$stem.lst" "tests/expected/$stem.lst"
}
# The installed tool on the installed examples, each in a fresh folder.
check combustion-sample.dat combustion-sample "9 thermodata loaded from"
check air-sample.inp air-sample "4 thermodata (new form) loaded from" -new
# The installed converter, with its manual page: the old-form example in
# the new form reads back to the same report.
[[ -f /usr/share/man/man1/varnel-convert.1.gz ]]
/usr/bin/varnel-convert "$examples/combustion-sample.dat" --to new \
  -o "$work/combustion-sample.inp" 2>/dev/null
(cd "$work" && rm -f combustion-sample.lst &&
  /usr/bin/Varnel combustion-sample.inp -new >/dev/null)
cmp "$work/combustion-sample.lst" tests/expected/combustion-sample.lst

# The installed library, linked with the README's pkg-config line by the
# example that calls the YAML writer, the formation properties and the
# refit, writes what the installed converter writes.
# shellcheck disable=SC2046
g++ -std=c++20 "$examples/consumer/mechanism.cc" -o "$work/mechanism" \
  $(pkg-config --cflags --libs varnel)
"$work/mechanism" "$examples/combustion-sample.dat" "$work/mechanism.yaml" \
  H2O O2 >/dev/null
/usr/bin/varnel-convert "$examples/combustion-sample.dat" --to yaml \
  --species H2O,O2 -o "$work/convert.yaml" 2>/dev/null
cmp "$work/mechanism.yaml" "$work/convert.yaml"

# The installed module, with Debian's python3 and nothing on PYTHONPATH,
# from a folder that holds no copy of it; no byte code is written, so that
# the packages leave nothing behind.
python=(env -u PYTHONPATH PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3)
site=/usr/lib/python3/dist-packages
(cd "$work" && "${python[@]}" -c 'import varnel, sys; print("package: imports", varnel.__file__)')
(cd "$work" && "${python[@]}" -m varnel table "$examples/combustion-sample.dat" \
  H2O --janaf --to 1000) > "$work/table.csv"
grep -q '^298.15,33.4853,188.8300,188.8300,0.0000,-241.8300,-228.5847,40.0463$' \
  "$work/table.csv"
(cd "$work" && VARNEL_EXE=/usr/bin/Varnel VARNEL_EXPECT_PACKAGE_UNDER=$site \
  "${python[@]}" -m pytest -ra -p no:cacheprovider "$project/python/tests")

"${apt[@]}" remove -y python3-varnel varnel
installed=0
[[ ! -e /usr/bin/Varnel && ! -e $site/varnel ]]
echo "package stage: $(basename "${debs[0]}"), $(basename "${debs[1]}") and $(basename "${tarballs[0]}") built, checked, installed, run and removed"
