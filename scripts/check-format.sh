#!/usr/bin/env bash
# Checks that every C++ file under version control is formatted as .clang-format says; lists the ones that are
# not. `clang-format -i FILE` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | while IFS= read -r -d '' file; do
    [[ -f "$file" ]] && printf '%s\0' "$file"
done | xargs -0 clang-format --dry-run --Werror
