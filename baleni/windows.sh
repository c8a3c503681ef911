#!/usr/bin/env bash
# windows.sh
#
# The Windows (x64, MinGW-w64) dependencies of the Windows build: Qt 6.4.2 (shared), static Botan reduced to the
# modules the programs call, libzip, zlib and GoogleTest, all from Debian 12's source packages. Prints the install
# prefix that cmake/mingw-w64.cmake takes as VELORIN_WINDOWS_PREFIX.
#
# The prebuilt archive deps-mingw64.tar.xz (VELORIN_WINDOWS_DEPS, by default ../shared/windows/ beside the
# project) is unpacked when present; without it baleni/windows_zavislosti.sh builds the same from the source
# packages (about an hour on two cores). GoogleTest is built here in either case. The result is cached in
# /var/cache/velorin-windows (VELORIN_WINDOWS_CACHE names another folder), outside the work tree, keyed by the
# archive or the build script.
set -euo pipefail

baleni=$(cd "$(dirname "$0")" && pwd)
archiv=${VELORIN_WINDOWS_DEPS:-$(dirname "$(dirname "$baleni")")/shared/windows/deps-mingw64.tar.xz}
GTEST_VERZE=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo 1.12.1-0.2)
cache=${VELORIN_WINDOWS_CACHE:-/var/cache/velorin-windows}
# The prebuilt archive this project was built and tested with: its cached unpacked prefix serves also a clone that
# does not lie beside ../shared/windows.
ZNAMY_ARCHIV=f02cc67162fc8050
if [ -f "$archiv" ]; then
    klic=$(sha256sum "$archiv" | cut -c1-16)
elif [ -f "$cache/$ZNAMY_ARCHIV-gtest-$GTEST_VERZE/.velorin-hotovo" ]; then
    klic=$ZNAMY_ARCHIV
else
    klic=zdroj-$(sha256sum "$baleni/windows_zavislosti.sh" | cut -c1-16)
fi
cil="$cache/$klic-gtest-$GTEST_VERZE"
mkdir -p "$cache"
{
    flock 9
    if [ ! -f "$cil/.velorin-hotovo" ]; then
        command -v x86_64-w64-mingw32-g++-posix >/dev/null || {
            echo "Chybí křížový překladač x86_64-w64-mingw32-g++-posix (./dev windows jej instaluje)." >&2
            exit 1
        }
        prace=$(mktemp -d "$cache/.prace.XXXXXX")
        trap 'rm -rf "$prace"' EXIT
        if [ -f "$archiv" ]; then
            echo "Rozbaluji závislosti pro Windows z $archiv ..." >&2
            tar -C "$prace" -xJf "$archiv"
        else
            echo "Archiv $archiv chybí: sestavuji závislosti pro Windows ze zdrojových balíčků (asi hodinu) ..." >&2
            "$baleni/windows_zavislosti.sh" "$prace" >"$prace/zavislosti.log" 2>&1 || {
                tail -n 40 "$prace/zavislosti.log" >&2
                exit 1
            }
        fi
        [ -f "$prace/prefix/lib/libbotan-2.a" ] && [ -f "$prace/prefix/bin/Qt6Core.dll" ] || {
            echo "Závislosti pro Windows jsou neúplné (chybí Botan nebo Qt)." >&2
            exit 1
        }
        "$baleni/zdrojovy_balicek.sh" "googletest=$GTEST_VERZE" "$prace/gtest"
        echo "Sestavuji GoogleTest pro Windows ..." >&2
        {
            cmake -S "$prace/gtest/strom" -B "$prace/gtest/build" -G Ninja \
                -DCMAKE_TOOLCHAIN_FILE="$baleni/../cmake/mingw-w64.cmake" -DVELORIN_WINDOWS_PREFIX="$prace/prefix" \
                -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prace/prefix" -DBUILD_SHARED_LIBS=OFF \
                -Dgtest_disable_pthreads=OFF &&
                cmake --build "$prace/gtest/build" -j2 && cmake --install "$prace/gtest/build"
        } >"$prace/gtest.log" 2>&1 || {
            tail -n 30 "$prace/gtest.log" >&2
            exit 1
        }
        rm -rf "$cil"
        mv "$prace/prefix" "$cil"
        touch "$cil/.velorin-hotovo"
    fi
} 9>"$cache/.zamek"
echo "$cil"
