#!/usr/bin/env bash
# The main job on a sample installation: installs missing packages, builds, makes a sample installation with
# mkinstall and runs the updater on it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh"
"$top/scripts/build.sh" release
sample="$top/build/sample"
rm -rf "$sample"
"$top/build/release/bin/mkinstall" --edition Z --release 01 --companies 3 "$sample"
echo "Sample installation: $sample"
"$top/build/release/bin/actualiza" "$sample"
