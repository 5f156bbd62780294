#!/usr/bin/env bash
# The library's windows on a sample installation: installs missing packages, builds, makes a sample with
# mkinstall, starts the panel's stand-in (kxpanel, logging to build/demo-panel.jsonl) and the online service's
# (kxinforma serve, answering from tools/kxinforma/demo.txt, its address and authority in the sample's kx.ini)
# and kxdemo on it. With a display kxdemo shows its main window until it is closed; without one it prints its
# check.
#   scripts/run-demo.sh [mkinstall options]   e.g. --edition L --companies 2
# Then, from another shell: build/release/bin/kxpanel send --caption kxdemo --copydata 1013 --hex 39300000
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh"
"$top/scripts/build.sh" release kxdemo kxpanel kxinforma mkinstall
bin="$top/build/release/bin"
sample="$top/build/demo"
rm -rf "$sample"
options=("$@")
[[ ${#options[@]} -eq 0 ]] && options=(--edition Z --companies 3)
"$bin/mkinstall" "${options[@]}" "$sample"
echo "Sample installation: $sample"

"$bin/kxpanel" --log "$top/build/demo-panel.jsonl" --window >/dev/null &
panel=$!
informa_out="$top/build/demo-informa"
rm -rf "$informa_out"
mkdir -p "$informa_out"
"$bin/kxinforma" serve --script "$top/tools/kxinforma/demo.txt" --tls-dir "$informa_out/tls" \
    --log "$informa_out/serve.log" >"$informa_out/ready" &
informa=$!
trap 'kill "$panel" "$informa" 2>/dev/null || true' EXIT
echo "kxpanel runs (process $panel); its log: build/demo-panel.jsonl"
for _ in $(seq 50); do grep -q '^ready ' "$informa_out/ready" 2>/dev/null && break; sleep 0.1; done
port=$(awk '/^ready /{print $2}' "$informa_out/ready")
printf '[Nuvial]\r\nServiceUrl=https://127.0.0.1:%s\r\nCaFile=%s\r\n' "$port" "$informa_out/tls/ca.pem" \
    >>"$sample/emp/kx.ini"
echo "kxinforma serve runs (process $informa) on port $port; its log: build/demo-informa/serve.log"

if [[ -n "${DISPLAY:-}" && "${KX_HEADLESS:-}" != 1 ]]; then
    "$bin/kxdemo" "$sample"
else
    "$bin/kxdemo" --check "$sample"
fi
