#!/usr/bin/env bash
# wine_prefix.sh FOLDER
#
# Makes FOLDER a Wine prefix for the tests of the Windows build, once (a lock keeps parallel tests from making it
# twice): 64-bit, reporting Windows 10, with "Courier New" and "Arial" replaced by Liberation Mono and Liberation
# Sans (Wine has neither font; every real Windows has both).
set -euo pipefail
export WINEPREFIX=$(realpath -m "${1:?Použití: wine_prefix.sh SLOZKA}")
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$(dirname "$WINEPREFIX")"
{
    flock 9
    if [ ! -f "$WINEPREFIX/.velorin-hotovo" ]; then
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wine winecfg -v win10 >/dev/null 2>&1
        for dvojice in "Courier New=Liberation Mono" "Arial=Liberation Sans"; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${dvojice%%=*}" /t REG_SZ \
                /d "${dvojice#*=}" /f >/dev/null 2>&1
        done
        wineserver -w
        touch "$WINEPREFIX/.velorin-hotovo"
    fi
} 9>"$WINEPREFIX.zamek"
