#!/usr/bin/env bash
set -euo pipefail
echo "fuzz stage: not set up yet"
