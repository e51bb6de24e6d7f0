#!/usr/bin/env bash
# Builds the tool and every test with AddressSanitizer and UBSan (a finding
# aborts the program) and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
cmake --workflow --preset sanitize
echo "sanitize stage: $((SECONDS - start)) s"
