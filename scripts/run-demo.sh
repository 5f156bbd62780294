#!/usr/bin/env bash
# The library's windows on a sample installation: installs missing packages, builds, makes a sample with
# mkinstall, starts the panel's stand-in (kxpanel, logging to build/demo-panel.jsonl) and kxdemo on it. With
# a display kxdemo shows its main window until it is closed; without one it prints its check.
#   scripts/run-demo.sh [mkinstall options]   e.g. --edition L --companies 2
# Then, from another shell: build/release/bin/kxpanel send --caption kxdemo --copydata 1013 --hex 39300000
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh"
"$top/scripts/build.sh" release kxdemo kxpanel mkinstall
bin="$top/build/release/bin"
sample="$top/build/demo"
rm -rf "$sample"
options=("$@")
[[ ${#options[@]} -eq 0 ]] && options=(--edition Z --companies 3)
"$bin/mkinstall" "${options[@]}" "$sample"
echo "Sample installation: $sample"

"$bin/kxpanel" --log "$top/build/demo-panel.jsonl" --window >/dev/null &
panel=$!
trap 'kill "$panel" 2>/dev/null || true' EXIT
echo "kxpanel runs (process $panel); its log: build/demo-panel.jsonl"

if [[ -n "${DISPLAY:-}" && "${KX_HEADLESS:-}" != 1 ]]; then
    "$bin/kxdemo" "$sample"
else
    "$bin/kxdemo" --check "$sample"
fi
