#!/usr/bin/env bash
# Configures and builds one flavour of the project into build/<flavour>:
#   release  optimised, for running the programs and the benchmarks
#   test     optimised with debug information and warnings as errors, for the tests
#   asan     debug with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz     clang with libFuzzer, only the fuzz targets
# KX_JOBS limits the number of parallel compile jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-test}
shift || true
dir="$top/build/$flavour"
# Clones in other folders share compiled objects through ccache.
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=true
case "$flavour" in
release) args=(-DCMAKE_BUILD_TYPE=Release -DKX_TESTS=OFF) ;;
test) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_WERROR=ON) ;;
asan) args=(-DCMAKE_BUILD_TYPE=Debug -DKX_WERROR=ON -DKX_SANITIZE=ON -DKX_BENCH=OFF) ;;
fuzz) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
*)
    echo "usage: scripts/build.sh release|test|asan|fuzz [target...]" >&2
    exit 2
    ;;
esac
cmake -S "$top" -B "$dir" -G Ninja "${args[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
jobs=()
[[ -n "${KX_JOBS:-}" ]] && jobs=(-j "$KX_JOBS")
cmake --build "$dir" "${jobs[@]}" "${targets[@]}"
