#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the player need.
# The lists live in tools/packages/*.txt, one package a line, '#' starts a comment.
# Idempotent: apt-get runs only when something is missing; 'apt-get update' at most once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=$(sed -e 's/#.*//' "$here"/packages/*.txt | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for package in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    echo "install-deps: all $(wc -w <<<"$wanted") packages present"
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "install-deps: missing ${missing[*]}; run this script as root or install sudo" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# An install cut short (a machine stopped mid-way) leaves dpkg refusing every later one
# until its pending packages are configured; finishing them first costs nothing otherwise.
"${as_root[@]}" dpkg --configure -a
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
