#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing; with
# --no-install-recommends as the first argument, without recommended ones.
set -euo pipefail

options=()
if [[ ${1:-} == --no-install-recommends ]]; then
  options+=("$1")
  shift
fi
missing=()
for package in "$@"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${options[@]}" "${missing[@]}"
fi
