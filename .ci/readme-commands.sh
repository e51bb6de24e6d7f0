#!/usr/bin/env bash
# The README's commands, run as they are written, in a fresh clone of this
# repository: the indented command blocks under "Set up", "Installing" and
# "Use it as a library", in that order. ../shared is linked beside the
# clone, and HOME is a folder of this run, so "$HOME/.local" is too. Where
# the user is root, "sudo" runs the command as it stands. Afterwards the
# package is removed if a command left it installed, and what the
# "Without a package" install put under /usr/local is deleted, with the
# folders it made.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
sections=("Set up" "Installing" "Use it as a library")

# The indented blocks (four blanks) under the level-2 heading named $1, one
# command a line; fenced blocks are examples of code, not commands.
commandsOf() {
  awk -v section="$1" '
    /^```/ { fenced = !fenced; next }
    fenced { next }
    /^## / { inside = (substr($0, 4) == section); next }
    inside && /^    [^ ]/ && (previous == "" || block) {
      print substr($0, 5); block = 1; previous = $0; next
    }
    { block = 0; previous = $0 }
  ' README.md
}

work=$(mktemp -d)
cleanUp() {
  local manifest=$work/varnel/build/release/usr-local-manifest.txt
  if [[ -f $manifest ]]; then
    # The manifest's last line has no line end.
    while IFS= read -r file || [[ -n $file ]]; do
      if [[ $file == /usr/local/* ]]; then rm -f "$file"; fi
    done <"$manifest"
    # Then the folders the install made, once empty.
    find /usr/local -depth -type d -empty 2>/dev/null |
      grep -vxF -f "$work/folders-before" | xargs -r rmdir
  fi
  if dpkg-query -W -f '${Status}' varnel 2>/dev/null | grep -q installed; then
    "${sudo[@]}" apt-get remove -y varnel >/dev/null
  fi
  rm -rf "$work"
}
sudo=()
if ((EUID != 0)); then sudo=(sudo); fi
trap cleanUp EXIT

find /usr/local -type d >"$work/folders-before" 2>/dev/null || true
git clone --quiet "$project" "$work/varnel"
if [[ -d $project/../shared ]]; then
  ln -s "$(cd "$project/../shared" && pwd)" "$work/shared"
fi
mkdir "$work/home"
# apt waits for a package run of another process instead of failing; the
# file is read besides the system's own apt.conf.d.
printf 'DPkg::Lock::Timeout "600";\n' >"$work/apt.conf"
export APT_CONFIG=$work/apt.conf

for section in "${sections[@]}"; do
  script=$work/section.sh
  {
    echo 'set -euo pipefail'
    # As root, sudo runs the command as it stands, installed or not.
    echo 'if ((EUID == 0)); then sudo() { "$@"; }; fi'
    echo 'set -x'
    commandsOf "$section"
  } >"$script"
  if ! grep -q -v -e '^set ' -e '^if ' "$script"; then
    echo "readme-commands: no commands under \"## $section\"" >&2
    exit 1
  fi
  echo "== README, $section"
  (cd "$work/varnel" && HOME=$work/home DEBIAN_FRONTEND=noninteractive \
    bash "$script")
  if [[ $section == Installing ]]; then
    # The last install was the one into /usr/local.
    cp "$work/varnel/build/release/install_manifest.txt" \
      "$work/varnel/build/release/usr-local-manifest.txt"
  fi
done
echo "readme-commands: every command of ${sections[*]} ran as written"
