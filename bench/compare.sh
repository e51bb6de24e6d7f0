#!/usr/bin/env bash
# Times whole Varnel runs against the speed floor on files of both forms and
# both kinds, generated (bench/generate) and made of real records
# (bench/replicate), and prints the ratios, then the cost per species of
# both from 50,000 to 400,000 species.
#
#   bench/compare.sh [RUNS]        RUNS alternating runs per program (5)
#
# Environment: VARNEL_FLOOR_SOURCE, the floor's source (default
# ../shared/perf/floor.cpp beside the repository); VARNEL_SEED, the
# generator's seed (1); VARNEL_SKIP_SCALING=1 leaves out the scaling runs.
# The real records come from ../shared/data beside the repository (old form
# gri30-thermo30.dat and llnl-nc7h16-therm.dat, new form nasa-thermo.inp),
# or from the examples when it is absent.
#
# Wall time and peak resident memory come from /usr/bin/time; the figure of
# each program is the median of its runs. Floor and Varnel run one after
# the other in each round, so both see the same machine load.
set -euo pipefail

runs="${1:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
floorSource="${VARNEL_FLOOR_SOURCE:-$root/../shared/perf/floor.cpp}"
seed="${VARNEL_SEED:-1}"
species=200000

if [[ ! -x /usr/bin/time ]]; then
  echo "compare.sh: /usr/bin/time is missing (Debian package 'time')" >&2
  exit 1
fi
if [[ ! -f "$floorSource" ]]; then
  echo "compare.sh: no floor source at $floorSource" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== building"
(cd "$root" && cmake --preset bench >/dev/null &&
  cmake --build --preset bench --target Varnel generate replicate >/dev/null)
varnel="$root/build/bench/Varnel"
generate="$root/build/bench/bench/generate"
replicate="$root/build/bench/bench/replicate"

sharedData="$root/../shared/data"
if [[ -f $sharedData/gri30-thermo30.dat && -f $sharedData/llnl-nc7h16-therm.dat &&
  -f $sharedData/nasa-thermo.inp ]]; then
  oldSources=("$sharedData/gri30-thermo30.dat" "$sharedData/llnl-nc7h16-therm.dat")
  newSources=("$sharedData/nasa-thermo.inp")
else
  oldSources=("$root/examples/combustion-sample.dat")
  newSources=("$root/examples/air-sample.inp")
fi
g++ -O2 -std=c++17 -DFAST_NUM "$floorSource" -o "$work/floor"

# kind (generated or real), form (old or new), species, output: writes the
# file of that kind, form and size.
makeFile() {
  local kind="$1" form="$2" count="$3" output="$4"
  if [[ $kind == generated ]]; then
    "$generate" "$form" "$count" "$seed" "$output"
  else
    local sources=("${oldSources[@]}")
    [[ $form == new ]] && sources=("${newSources[@]}")
    # Quiet unless it fails: it says how many records each source gave.
    "$replicate" "$form" "$count" "$output" "${sources[@]}" 2>"$work/replicate.log" ||
      { cat "$work/replicate.log" >&2; exit 1; }
  fi
}

# Prints "seconds kilobytes" of one run of the command, output discarded.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null
  cat "$work/time.txt"
}

# The median of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# input file, Varnel's option ("" or -new): alternating runs, then the
# medians and the ratios.
compareForm() {
  local input="$1" option="$2" label="$3"
  : >"$work/floor.runs"
  : >"$work/varnel.runs"
  for ((i = 0; i < runs; ++i)); do
    (cd "$work" && measure ./floor "$input" floor.lst) >>"$work/floor.runs"
    (cd "$work" && measure "$varnel" "$input" $option) >>"$work/varnel.runs"
  done
  local floorTime floorMemory varnelTime varnelMemory
  floorTime="$(cut -d' ' -f1 "$work/floor.runs" | median)"
  floorMemory="$(cut -d' ' -f2 "$work/floor.runs" | median)"
  varnelTime="$(cut -d' ' -f1 "$work/varnel.runs" | median)"
  varnelMemory="$(cut -d' ' -f2 "$work/varnel.runs" | median)"
  awk -v l="$label" -v ft="$floorTime" -v fm="$floorMemory" \
    -v vt="$varnelTime" -v vm="$varnelMemory" 'BEGIN {
    printf "%-18s floor %6.2f s %7.1f MiB | Varnel %6.2f s %7.1f MiB | time x%.2f  memory x%.2f\n",
      l, ft, fm / 1024, vt, vm / 1024, vt / ft, vm / fm }'
}

echo "== making $species species of each form and kind (generator seed $seed)"
echo "   real records from: ${oldSources[*]##*/} (old), ${newSources[*]##*/} (new)"
for kind in generated real; do
  makeFile "$kind" old "$species" "$work/$kind-old.dat"
  makeFile "$kind" new "$species" "$work/$kind-new.inp"
done
ls -l "$work"/*-old.dat "$work"/*-new.inp | awk '{ printf "%s %.1f MB\n", $NF, $5 / 1e6 }'

echo "== whole runs, median of $runs alternating runs each"
for kind in generated real; do
  compareForm "$work/$kind-old.dat" "" "$kind, old form"
  compareForm "$work/$kind-new.inp" "-new" "$kind, new form"
done

if [[ "${VARNEL_SKIP_SCALING:-0}" == 1 ]]; then exit 0; fi

echo "== scaling: median of $runs alternating runs, microseconds per species"
for kind in generated real; do
  for form in old new; do
    option=""
    extension=dat
    if [[ $form == new ]]; then option="-new"; extension=inp; fi
    base=""
    for count in 50000 100000 200000 400000; do
      input="$work/scale-$count.$extension"
      makeFile "$kind" "$form" "$count" "$input"
      : >"$work/floor.runs"
      : >"$work/varnel.runs"
      for ((i = 0; i < runs; ++i)); do
        (cd "$work" && measure ./floor "$input" floor.lst) >>"$work/floor.runs"
        (cd "$work" && measure "$varnel" "$input" $option) >>"$work/varnel.runs"
      done
      floorTime="$(cut -d' ' -f1 "$work/floor.runs" | median)"
      varnelTime="$(cut -d' ' -f1 "$work/varnel.runs" | median)"
      varnelMemory="$(cut -d' ' -f2 "$work/varnel.runs" | median)"
      perSpecies="$(awk -v s="$varnelTime" -v n="$count" 'BEGIN { printf "%.3f", s * 1e6 / n }')"
      [[ -z $base ]] && base="$perSpecies"
      awk -v k="$kind" -v f="$form" -v n="$count" -v s="$varnelTime" -v m="$varnelMemory" \
        -v p="$perSpecies" -v b="$base" -v ft="$floorTime" 'BEGIN {
        printf "%-9s %s form %6d species: Varnel %5.2f s %6.1f MiB %.2f us/species (x%.2f of 50k) | floor %.2f us/species\n",
          k, f, n, s, m / 1024, p, p / b, ft * 1e6 / n }'
      rm -f "$input"
    done
  done
done
