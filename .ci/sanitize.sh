#!/usr/bin/env bash
set -euo pipefail
echo "sanitize stage: not set up yet"
