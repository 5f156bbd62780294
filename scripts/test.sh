#!/usr/bin/env bash
# Runs every test: installs missing packages, builds, runs CTest (real-window tests start their own Xvfb),
# then runs each fuzz target for a short fixed time.
#   scripts/test.sh             the optimised build with debug information
#   scripts/test.sh --sanitize  the debug build with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=test
if [[ "${1:-}" == "--sanitize" ]]; then
    flavour=asan
    export LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt"
fi
"$top/scripts/ensure-packages.sh"

jobs=$(nproc)
"$top/scripts/build.sh" "$flavour"
status=0
(cd "$top/build/$flavour" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=$?

# Fuzzing: each target runs for KX_FUZZ_SECONDS (default 20) from an empty corpus.
seconds=${KX_FUZZ_SECONDS:-20}
if "$top/scripts/build.sh" fuzz fuzzers; then
    for fuzzer in "$top"/build/fuzz/fuzzers/*; do
        [[ -x "$fuzzer" ]] || continue
        name=$(basename "$fuzzer")
        corpus=$(mktemp -d)
        if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus" \
            >"$top/build/fuzz/$name.log" 2>&1; then
            echo "fuzz $name: no failure in ${seconds}s"
        else
            echo "fuzz $name: FAILED (see build/fuzz/$name.log)"
            tail -n 40 "$top/build/fuzz/$name.log"
            status=1
        fi
        rm -rf "$corpus"
    done
else
    status=1
fi
exit "$status"
