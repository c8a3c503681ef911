#!/usr/bin/env bash
# Writes the reference pictures of the printed documents anew (tests/obrazy/reference/NAME-N.png), on purpose:
# after a deliberate change of a printed layout. Review every changed page by eye before committing it (git diff
# shows which; the --nahled pages are readable).
#   tests/obrazy/obnov_reference.sh [--nahled] [BUILD]   BUILD is the build folder (build)
#   --nahled   also renders each document at 150 pixels per inch into BUILD/tests/obrazy/nahled/ for the review
set -euo pipefail
cd "$(dirname "$0")/../.."

nahled=0
if [ "${1:-}" = "--nahled" ]; then
    nahled=1
    shift
fi
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || { echo "Složka sestavení $build neexistuje (./dev test ji založí)." >&2; exit 2; }

CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} cmake --build "$build" --target test_obrazy
(cd "$build" && VELORIN_OBRAZY_OBNOVIT=1 ctest --output-on-failure -R '^test_obrazy$')

if [ "$nahled" -eq 1 ]; then
    vystup="$build/tests/obrazy/vystup"
    nahled_slozka="$build/tests/obrazy/nahled"
    rm -rf "$nahled_slozka"
    mkdir -p "$nahled_slozka"
    for pdf in "$vystup"/*.pdf; do
        pdftoppm -r 150 -gray -png "$pdf" "$nahled_slozka/$(basename "$pdf" .pdf)"
    done
    echo "Stránky k prohlédnutí: $nahled_slozka"
fi
git status --short -- tests/obrazy/reference
