#!/usr/bin/env bash
# Builds the release flavour and runs every benchmark of bench/ on data the benchmarks make themselves, then
# prints one table (each figure beside its reference from the same run, the ratio and the peak memory) and
# writes it as CSV under build/release/bench-results/.
#   --small  a quick pass on a tenth of the rows (about a minute; the default)
#   --large  the sizes the goals are stated for
# Further arguments go to bench/runner/run_benchmarks.py (--only REGEX, --compare OLD.csv NEW.csv).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
profile=small
args=()
for arg in "$@"; do
    case "$arg" in
    --small) profile=small ;;
    --large) profile=large ;;
    *) args+=("$arg") ;;
    esac
done
"$top/scripts/ensure-packages.sh" >&2
KX_JOBS=${KX_JOBS:-2} bash "$top/scripts/build.sh" release >&2
exec /usr/bin/python3 "$top/bench/runner/run_benchmarks.py" --build "$top/build/release" --profile "$profile" \
    "${args[@]}"
