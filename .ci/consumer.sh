#!/usr/bin/env bash
# Installs the library into a temporary prefix, static and then shared, and
# builds the consumer examples against each install two ways: with CMake's
# find_package and with pkg-config, on the README's line. Each build runs on
# CH4 of GRI-Mech (or of the old-form example when ../shared is absent) and
# must give the report's Hf and S at 298.15 K and Cp at 1000 K to its two
# decimals; the species-set example must give the single species' values;
# the mechanism example, which calls the rest of the interface (the YAML
# writer, formation properties, the refit), must write varnel-convert's
# YAML and H2O's heat of formation from the report's Hf.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

input="$root/../shared/data/gri30-thermo30.dat"
if [[ ! -f $input ]]; then
  echo "consumer: ../shared is absent; using the old-form example"
  input="$root/examples/combustion-sample.dat"
fi

# The report's row of CH4 from the installed tool; its Cp at 1000 K is the
# ninth field and S the third (name, Hf, S, Cp 300, 400, 500, 600, 800,
# 1000, 1500).
expectRow() {
  local prefix="$1"
  (cd "$work" && "$prefix/bin/Varnel" "$input" >/dev/null)
  awk '$1 == "CH4" { print; exit }' "$work/$(basename "${input%.*}").lst"
}

# Runs one consumer build and compares with the report row: H and S at
# 298.15 K and Cp at 1000 K, rounded to two decimals.
checkConsumer() {
  local program="$1" row="$2" label="$3"
  local at298 at1000
  at298="$("$program" "$input" CH4 298.15)"
  at1000="$("$program" "$input" CH4 1000)"
  echo "  $label: 298.15 K: $at298"
  echo "  $label: 1000 K:   $at1000"
  local h298 s298 cp1000 reportH reportS reportCp
  h298="$(sed -n 's/.* h=\([^ ]*\) .*/\1/p' <<<"$at298")"
  s298="$(sed -n 's/.* s=\([^ ]*\).*/\1/p' <<<"$at298")"
  cp1000="$(sed -n 's/^cp=\([^ ]*\).*/\1/p' <<<"$at1000")"
  reportH="$(awk '{ print $2 }' <<<"$row")"
  reportS="$(awk '{ print $3 }' <<<"$row")"
  reportCp="$(awk '{ print $9 }' <<<"$row")"
  [[ "$(printf '%.2f' "$h298")" == "$reportH" ]] ||
    { echo "consumer: H $h298 differs from the report's Hf $reportH" >&2; exit 1; }
  [[ "$(printf '%.2f' "$s298")" == "$reportS" ]] ||
    { echo "consumer: S $s298 differs from the report's $reportS" >&2; exit 1; }
  [[ "$(printf '%.2f' "$cp1000")" == "$reportCp" ]] ||
    { echo "consumer: Cp $cp1000 differs from the report's $reportCp" >&2; exit 1; }
  # A missing species and an uncovered temperature fail with a message.
  if "$program" "$input" NO-SUCH-SPECIES 300 2>"$work/err"; then
    echo "consumer: a missing species did not fail" >&2; exit 1
  fi
  grep -q "no species NO-SUCH-SPECIES" "$work/err"
  if "$program" "$input" CH4 100000 2>"$work/err"; then
    echo "consumer: an uncovered temperature did not fail" >&2; exit 1
  fi
  grep -q "no fit range" "$work/err"
}

# Runs one build of the species-set example: CH4, O2 and CH4 again at
# 1000 K, in that order, with CH4's Cp/R that of the consumer's Cp; a
# missing species and an uncovered temperature fail with a message.
checkSpeciesSet() {
  local program="$1" consumer="$2" label="$3"
  local out cp cpOverR
  out="$("$program" "$input" 1000 CH4 O2 CH4)"
  echo "  $label: $(tr '\n' ';' <<<"$out")"
  [[ "$(awk '{ print $1 }' <<<"$out" | tr '\n' ' ')" == "CH4 O2 CH4 " ]] ||
    { echo "consumer: the set's species are not in the order given" >&2; exit 1; }
  cp="$("$consumer" "$input" CH4 1000 | sed -n 's/^cp=\([^ ]*\).*/\1/p')"
  cpOverR="$(sed -n '1s/.* cp\/R=\([^ ]*\) .*/\1/p' <<<"$out")"
  awk -v a="$cp" -v b="$cpOverR" 'BEGIN { d = a - b * 8.314462618;
      exit !(d < 1e-8 * a && -d < 1e-8 * a) }' ||
    { echo "consumer: the set's Cp/R $cpOverR is not Cp $cp / R" >&2; exit 1; }
  if "$program" "$input" 1000 CH4 NO-SUCH-SPECIES 2>"$work/err"; then
    echo "consumer: a missing species did not fail" >&2; exit 1
  fi
  grep -q "no species NO-SUCH-SPECIES" "$work/err"
  if "$program" "$input" 100000 CH4 >"$work/out" 2>"$work/err"; then
    echo "consumer: an uncovered temperature did not fail" >&2; exit 1
  fi
  grep -q "cp/R=nan" "$work/out"
  grep -q "no fit range" "$work/err"
}

# Runs one build of the mechanism example on H2O and O2: the YAML it
# writes is varnel-convert's, H2O's dfH at 298.15 K is its report Hf less
# those of H2 and half of O2 (to the report's two decimals), both refits
# give a finite error; a missing species fails with a message.
checkMechanism() {
  local program="$1" prefix="$2" label="$3"
  local out dfH expected
  out="$("$program" "$input" "$work/mechanism.yaml" H2O O2)"
  echo "  $label: $(tr '\n' ';' <<<"$out")"
  "$prefix/bin/varnel-convert" "$input" --to yaml --species H2O,O2 \
    -o "$work/convert.yaml" 2>/dev/null
  cmp "$work/mechanism.yaml" "$work/convert.yaml" ||
    { echo "consumer: the library's YAML is not varnel-convert's" >&2; exit 1; }
  dfH="$(sed -n 's/^H2O dfH=\([^ ]*\) .*/\1/p' <<<"$out")"
  expected="$(cd "$work" && awk '$1 == "H2O" { w = $2 } $1 == "H2" { h = $2 }
      $1 == "O2" { o = $2 } END { print w - h - o / 2 }' \
      "$(basename "${input%.*}").lst")"
  awk -v a="$dfH" -v b="$expected" 'BEGIN { exit !(a - b < 0.015 && b - a < 0.015) }' ||
    { echo "consumer: H2O's dfH $dfH is not the report's $expected" >&2; exit 1; }
  [[ "$(grep -c ' refit=[0-9.e-]*$' <<<"$out")" == 2 ]] ||
    { echo "consumer: the refits' errors are not numbers" >&2; exit 1; }
  if "$program" "$input" "$work/mechanism.yaml" H2O NO-SUCH-SPECIES \
      >/dev/null 2>"$work/err"; then
    echo "consumer: a missing species did not fail" >&2; exit 1
  fi
  grep -q "no species NO-SUCH-SPECIES" "$work/err"
}

# The library's check and convert print what varnel-check and
# varnel-convert print, and write the same YAML.
checkCheckConvert() {
  local program="$1" prefix="$2" label="$3"
  local expected
  "$program" "$input" "$work/checked.yaml" >"$work/check-convert.out"
  expected="$("$prefix/bin/varnel-check" --ignore summary,default-bounds \
    "$input")"$'\n'
  expected+="$("$prefix/bin/varnel-convert" "$input" --to yaml \
    -o "$work/checked.yaml" 2>&1 >/dev/null)"
  [[ "$(cat "$work/check-convert.out")" == "$expected" ]] ||
    { echo "consumer: the library's check and convert are not the programs'" >&2; exit 1; }
  echo "  $label: $(tail -n 1 "$work/check-convert.out")"
}

for shared in OFF ON; do
  echo "== library with BUILD_SHARED_LIBS=$shared"
  build="$work/build-$shared"
  prefix="$work/prefix-$shared"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS="$shared" -DVARNEL_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" >/dev/null
  cmake --install "$build" --prefix "$prefix" >/dev/null
  row="$(expectRow "$prefix")"
  echo "  report: $row"

  if [[ $shared == ON ]]; then
    # Only the public interface leaves the shared library.
    library="$(find "$prefix" -name 'libvarnel.so.*.*' | head -n 1)"
    soname="$(objdump -p "$library" | awk '/SONAME/ { print $2 }')"
    echo "  $(basename "$library"), SONAME $soname"
    [[ $soname == libvarnel.so.2 ]]
    if nm -DC --defined-only "$library" | grep -v ' varnel::\(Species\|Database\|loadDatabase\|statusText\|severityName\|checkFile\|checkStream\|formatFindings\|listFindingCodes\|convertFile\|appendSpeciesList\|appendSpeciesOfText\|evaluateEach\|writeDatabaseFile\|writableTemperature\|writeListReport\|writeDatabase\|chooseReferences\|formationProperties\|selectSpecies\|selectAll\|refit\)' |
        grep ' varnel::'; then
      echo "consumer: the shared library exports more than its interface" >&2
      exit 1
    fi
    export LD_LIBRARY_PATH="$(dirname "$library")"
  fi

  cmake -S examples/consumer -B "$work/consumer-cmake-$shared" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$work/consumer-cmake-$shared" >/dev/null
  checkConsumer "$work/consumer-cmake-$shared/varnel-consumer" "$row" \
    "find_package"
  checkSpeciesSet "$work/consumer-cmake-$shared/varnel-species-set" \
    "$work/consumer-cmake-$shared/varnel-consumer" "find_package"
  checkMechanism "$work/consumer-cmake-$shared/varnel-mechanism" "$prefix" \
    "find_package"
  checkCheckConvert "$work/consumer-cmake-$shared/varnel-check-convert" \
    "$prefix" "find_package"

  PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name varnel.pc)")"
  export PKG_CONFIG_PATH
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 examples/consumer/main.cc -o "$work/consumer-pc-$shared" \
    $(pkg-config --cflags --libs varnel)
  checkConsumer "$work/consumer-pc-$shared" "$row" "pkg-config"
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 examples/consumer/species_set.cc \
    -o "$work/species-set-pc-$shared" $(pkg-config --cflags --libs varnel)
  checkSpeciesSet "$work/species-set-pc-$shared" "$work/consumer-pc-$shared" \
    "pkg-config"
  # shellcheck disable=SC2046
  g++ -std=c++20 examples/consumer/mechanism.cc -o "$work/mechanism-pc-$shared" \
    $(pkg-config --cflags --libs varnel)
  checkMechanism "$work/mechanism-pc-$shared" "$prefix" "pkg-config"
  # shellcheck disable=SC2046
  g++ -std=c++20 examples/consumer/check_convert.cc \
    -o "$work/check-convert-pc-$shared" $(pkg-config --cflags --libs varnel)
  checkCheckConvert "$work/check-convert-pc-$shared" "$prefix" "pkg-config"
  unset PKG_CONFIG_PATH LD_LIBRARY_PATH
done
echo "consumer: both builds agree with the report, static and shared"
