#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/, a folder any static web
# server can serve (index.html, index.js, index.wasm, the data files
# index.data and index-en.data, their gzip copies, the offline worker sw.js,
# the manifests and the icons).
#   scripts/web.sh          build the page
#   scripts/web.sh serve    build it and serve it on http://localhost:8000/
#   scripts/web.sh test     build it and run the browser test (headless Chromium)
# Installs the missing Debian packages (emscripten; for the test chromium and
# nodejs) and, for the test, puppeteer-core from npm into tests/web/node_modules.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
action=${1:-build}
case "$action" in
    build | serve) need_packages "${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}" ;;
    test)
        need_packages "${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
        need_node_and_npm
        ;;
    *) echo "usage: $0 [build|serve|test]" >&2; exit 2 ;;
esac
jobs=$(jobs_for_build)

# The data set and the level tool are native programs: build/ as play.sh has it.
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$jobs" --target zavik_data zavik-levels zavik_icons

# Debian's emscripten runs its tools with the system's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build-web/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DZAVIK_WEB_DATA="$root/build/data" -DZAVIK_WEB_DATA_EN="$root/build/data-en" -DZAVIK_WEB_ICONS="$root/build/icons" \
    -DZAVIK_WEB_SITE="$root/build-web/site" >/dev/null
cmake --build "$root/build-web/cmake" -j"$jobs"
echo "The page is in $root/build-web/site" >&2

case "$action" in
    serve)
        echo "Serving it on http://localhost:8000/ (Ctrl+C ends)" >&2
        exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$root/build-web/site"
        ;;
    test)
        web_tests="$root/tests/web"
        if [[ ! -d "$web_tests/node_modules/puppeteer-core" ]]; then
            (cd "$web_tests" && npm ci --no-audit --no-fund)
        fi
        for web_test in browser_test phone_test loading_test; do
            node --test-reporter=spec "$web_tests/$web_test.mjs" "$root/build-web/site" "$root/build/data" \
                "$root/build/tools/levels/zavik-levels"
        done
        ;;
esac
