#!/usr/bin/env bash
# Runs every test: installs missing packages, checks the format of the C++ files, builds, runs CTest
# (real-window tests start their own Xvfb), runs every benchmark once on tiny sizes (a smoke run, no figures),
# then runs each fuzz target for a short fixed time from a corpus of real files.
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

status=0
"$top/scripts/check-format.sh" || { echo "format: the files above differ from .clang-format"; status=1; }

jobs=$(nproc)
"$top/scripts/build.sh" "$flavour"
(cd "$top/build/$flavour" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=1

# The benchmarks of this build (the sanitizer build has none), once on tiny sizes.
if [[ -d "$top/build/$flavour/bench" ]]; then
    /usr/bin/python3 "$top/bench/runner/run_benchmarks.py" --build "$top/build/$flavour" --profile smoke || status=1
fi

# Fuzzing: each target runs for KX_FUZZ_SECONDS (default 20) from the seeds fuzz_seeds.py writes.
seconds=${KX_FUZZ_SECONDS:-20}
seeds=$(mktemp -d)
/usr/bin/python3 "$top/scripts/fuzz_seeds.py" "$top/build/$flavour" "$seeds" || status=1
if "$top/scripts/build.sh" fuzz fuzzers; then
    for fuzzer in "$top"/build/fuzz/fuzzers/*; do
        [[ -x "$fuzzer" ]] || continue
        name=$(basename "$fuzzer")
        corpus=$(mktemp -d)
        mkdir -p "$seeds/$name"
        if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus" "$seeds/$name" \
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
rm -rf "$seeds"
exit "$status"
