#!/usr/bin/env bash
# The browser and checker tests of the HTML output: installs the npm packages of this folder's lockfile into the
# build folder, writes the sample output and a table listed by dbfprint --html, checks every HTML file of them
# and every hand-written page with the Nu HTML checker, and drives the output in headless Chromium.
#   run.sh SOURCE_FOLDER BUILD_FOLDER SAMPLE_PROGRAM DBFPRINT
set -euo pipefail
source_folder=$1
work=$2/web-browser
sample=$3
dbfprint=$4
mkdir -p "$work"
# The packages, again only when the lockfile changed.
if ! cmp -s "$source_folder/package-lock.json" "$work/package-lock.json" || [[ ! -d "$work/node_modules" ]]; then
    cp "$source_folder/package.json" "$source_folder/package-lock.json" "$work/"
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
fi
rm -rf "$work/out"
"$sample" "$work/out"
mkdir -p "$work/out/h"
"$dbfprint" "$work/out/data/T.dbf" --html "$work/out/h/Ventas" >/dev/null 2>&1
if ! chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --dump-dom "file://$work/out/h/Ventas/Ventas.htm" 2>/dev/null | grep -q "Página 1 de"; then
    echo "dbfprint's navigation page does not say which page it shows"
    exit 1
fi
mapfile -t pages < <(find "$work/out" "$source_folder/../golden" -name '*.htm' | sort)
checker=$(java -jar "$work/node_modules/vnu-jar/build/dist/vnu.jar" --errors-only \
    --filterpattern '.*is obsolete.*' "${pages[@]}" 2>&1) || true
if [[ -n "$checker" ]]; then
    echo "$checker"
    exit 1
fi
echo "checker: ${#pages[@]} pages without errors"
cp "$source_folder/check_pages.mjs" "$work/"
node "$work/check_pages.mjs" "$work/out" "$work/navigation.png"
