#!/usr/bin/env bash
# The packages as a user gets them: builds the release preset, makes the
# Debian package and the tarball with CPack, fails on any lintian error,
# installs the .deb with apt, runs the installed Varnel on the installed
# examples in a temporary folder against the reports the tests expect, and
# removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

# Installing and removing a package needs root.
sudo=()
if ((EUID != 0)); then sudo=(sudo); fi

cmake --preset release
cmake --build --preset release

(
  cd build/release
  rm -f varnel_*.deb varnel-*.tar.gz
  cpack -G DEB
  cpack -G TGZ
)
debs=(build/release/varnel_*.deb)
deb=${debs[0]}
tarballs=(build/release/varnel-*.tar.gz)
[[ -f $deb && -f ${tarballs[0]} ]]

lintian_args=(--fail-on error)
if ((EUID == 0)); then lintian_args+=(--allow-root); fi
lintian "${lintian_args[@]}" "$deb"

work=$(mktemp -d)
installed=0
cleanUp() {
  if ((installed)); then "${sudo[@]}" apt-get remove -y varnel >/dev/null; fi
  rm -rf "$work"
}
trap cleanUp EXIT

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y "$project/$deb"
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

"${sudo[@]}" apt-get remove -y varnel
installed=0
[[ ! -e /usr/bin/Varnel ]]
echo "package stage: $(basename "$deb") and $(basename "${tarballs[0]}") built, checked, installed, run and removed"
