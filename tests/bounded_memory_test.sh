#!/usr/bin/env bash
# varnel-check in a small address space: a line of 1 GiB gives its finding,
# through a pipe and in a file too large to map there, and /dev/zero, an
# endless line, is read until stopped without the checker running out of
# memory.
#
#   bounded_memory_test.sh VARNEL_CHECK
set -euo pipefail

checker="$1"
limitKiB=$((96 * 1024))  # address space, far less than the line

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# THERMO, the bounds, and a record whose first line is 1 GiB long: the file
# ends inside that record. The line comes through a pipe, never on disk.
status=0
{
  printf 'THERMO\n   300.000  1000.000  5000.000\n'
  head -c 1073741824 /dev/zero | tr '\0' 'x'
  printf '\n'
} | (ulimit -v "$limitKiB" && "$checker" /dev/stdin) >"$work/long.txt" ||
  status=$?
if [[ $status -ne 1 ]] ||
  ! grep -q '^/dev/stdin:3: error: the file ends inside the record that starts here (1 of its 4 lines)' "$work/long.txt" ||
  ! grep -q '^/dev/stdin:3: note: this line is longer than 65536 bytes' "$work/long.txt"; then
  echo "a 1 GiB line: exit $status, output:" >&2
  cat "$work/long.txt" >&2
  exit 1
fi

# The same line in a file of 1 GiB given by name (sparse: it takes no disk),
# whose mapping does not fit the address space: the file is read as a
# stream, its line cut.
printf 'THERMO\n   300.000  1000.000  5000.000\n' >"$work/sparse.dat"
truncate -s 1G "$work/sparse.dat"
status=0
(ulimit -v "$limitKiB" && "$checker" "$work/sparse.dat") >"$work/sparse.txt" ||
  status=$?
if [[ $status -ne 0 ]] ||
  ! grep -q 'sparse.dat:3: note: this line is longer than 65536 bytes' "$work/sparse.txt"; then
  echo "a 1 GiB file: exit $status, output:" >&2
  cat "$work/sparse.txt" >&2
  exit 1
fi

# /dev/zero never ends: stopped after 3 s, the checker must still be
# reading (timeout's 124), not failed for memory (1).
status=0
(ulimit -v "$limitKiB" && timeout 3 "$checker" /dev/zero) >"$work/zero.txt" ||
  status=$?
if [[ $status -ne 124 ]]; then
  echo "/dev/zero: exit $status (124 expected), output:" >&2
  cat "$work/zero.txt" >&2
  exit 1
fi
echo "bounded: a 1 GiB line and /dev/zero within $limitKiB KiB"
