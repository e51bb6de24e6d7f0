#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a fixed time, all of them
# side by side, from the project's seed corpus and, when they are beside the
# project, the shared data files. A crash, leak, hang, memory blow-up or
# broken invariant in any target fails the stage; the input that did it is
# printed in hex and kept under build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VARNEL_FUZZ_SECONDS:-60}
# Mutated inputs stay small enough to run thousands of times a second; the
# shared files are replayed whole before fuzzing starts.
max_len=16384
shared=../shared/data
targets=(fuzz_old_form fuzz_new_form fuzz_whole_job fuzz_library fuzz_check
         fuzz_write fuzz_refit fuzz_parallel_read)
declare -A corpus_of=([fuzz_old_form]=old [fuzz_new_form]=new
                      [fuzz_whole_job]=job [fuzz_library]=job [fuzz_check]=job
                      [fuzz_write]=job [fuzz_refit]=job
                      [fuzz_parallel_read]=job)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=build/fuzz/fuzz
findings=$PWD/build/fuzz/findings
rm -rf "$findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export UBSAN_OPTIONS=print_stacktrace=1

# The whole-job, library, checker, writer and refit targets take their form
# from the first byte (even: old form, odd: new form), so they get the shared
# files behind a byte that picks the form each of them is written in.
extra_inputs() {
  local target=$1
  [[ -d $shared ]] || return 0
  if [[ ${corpus_of[$target]} != job ]]; then
    find "$shared" -maxdepth 1 -type f | sort
    return 0
  fi
  local folder="$work/shared-$target"  # the targets run side by side
  mkdir -p "$folder"
  local file form
  for file in "$shared"/*; do
    [[ -f $file ]] || continue
    form=0
    if [[ $file == *.inp ]]; then form=1; fi
    { printf '%s' "$form"; cat "$file"; } > "$folder/$(basename "$file")"
    echo "$folder/$(basename "$file")"
  done
}

run_target() {
  local target=$1
  local corpus=$work/corpus-$target
  local log=$work/$target.log
  mkdir -p "$corpus"
  cp fuzz/corpus/"${corpus_of[$target]}"/* "$corpus"/
  local extra=()
  mapfile -t extra < <(extra_inputs "$target")

  # The shared files whole first, then the timed run from the seeds.
  if ((${#extra[@]} > 0)); then
    "$bin/$target" -artifact_prefix="$findings/$target-" \
      "${extra[@]}" >"$log" 2>&1 || return 1
    cp "${extra[@]}" "$corpus"/
  fi
  "$bin/$target" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=fuzz/thermo.dict -artifact_prefix="$findings/$target-" \
    "$corpus" >>"$log" 2>&1
}

start=$SECONDS
declare -A pid_of
for target in "${targets[@]}"; do
  run_target "$target" &
  pid_of[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  log=$work/$target.log
  if wait "${pid_of[$target]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} executions in ${seconds} s, no findings"
  else
    failed=1
    echo "$target: FAILED" >&2
    tail -n 60 "$log" >&2
    for artifact in "$findings/$target"-*; do
      [[ -f $artifact ]] || continue
      echo "input $artifact in hex:" >&2
      od -An -tx1 -v "$artifact" | head -n 64 >&2
    done
  fi
done
echo "fuzz stage: $((SECONDS - start)) s"
exit "$failed"
