#!/usr/bin/env bash
# The main job on a sample installation: installs missing packages, builds, makes a sample installation with
# mkinstall, runs the updater on it (in a real window when a display is present, headless otherwise), then
# prints the version table and what the update changed.
#   scripts/run-sample.sh [mkinstall options]   e.g. --edition L --release 03 --companies 5
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh"
"$top/scripts/build.sh" release actualiza mkinstall dbfdump
bin="$top/build/release/bin"
sample="$top/build/sample"
before="$top/build/sample-before"
rm -rf "$sample" "$before"
options=("$@")
[[ ${#options[@]} -eq 0 ]] && options=(--edition Z --release 01 --companies 3)
"$bin/mkinstall" "${options[@]}" "$sample"
cp -r "$sample" "$before"
echo "Sample installation: $sample"

status=0
"$bin/actualiza" "$sample" || status=$?
echo "actualiza ended with exit code $status"

echo
echo "Version table:"
for version in "$sample"/emp/Version?.dbf; do
    [[ -e "$version" ]] && "$bin/dbfdump" "$version"
done

# A table's record count from its header (bytes 4-7, little-endian).
rows() { od -An -tu4 -j4 -N4 "$1" | tr -d ' '; }
echo
echo "What changed (record counts before -> after):"
(cd "$before" && find . -type f | sort) >"$top/build/sample-files-before"
(cd "$sample" && find . -type f | sort) >"$top/build/sample-files-after"
while read -r file; do
    if [[ ! -e "$sample/$file" ]]; then
        echo "  erased   ${file#./}"
    elif ! cmp -s "$before/$file" "$sample/$file"; then
        case "${file,,}" in
        *.dbf) echo "  changed  ${file#./} ($(rows "$before/$file") -> $(rows "$sample/$file") records)" ;;
        *) echo "  changed  ${file#./}" ;;
        esac
    fi
done <"$top/build/sample-files-before"
comm -13 "$top/build/sample-files-before" "$top/build/sample-files-after" | sed 's|^\./|  new      |'
exit "$status"
