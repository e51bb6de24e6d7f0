#!/usr/bin/env bash
set -euo pipefail
echo "windows stage: not set up yet"
