#!/usr/bin/env bash
# wine_spust.sh PROGRAM.exe [ARGUMENTS...]
#
# Runs a Windows program of the Windows build under Wine, as CTest does for every test of that build: in the
# Wine prefix of the build folder (VELORIN_WINEPREFIX names another), made once as Windows 10 with the font
# replacements a test needs (Wine has no "Courier New" or "Arial"; a real Windows has both, so they stand in for
# the installed fonts, not for a substitution of the program). The Qt DLLs and plugins and the MinGW runtime are
# found through WINEPATH and QT_PLUGIN_PATH; the kit carries them beside its programs instead. Wine's own
# messages are off, and so is its menu builder (it would mirror every shell link a test writes into the Unix
# desktop menus). The exit status is the program's.
set -euo pipefail
program=${1:?Použití: wine_spust.sh PROGRAM.exe [ARGUMENTY...]}
shift
baleni=$(cd "$(dirname "$0")" && pwd)
prefix=${VELORIN_WINDOWS_PREFIX:?VELORIN_WINDOWS_PREFIX není nastaveno (baleni/windows.sh)}
build=${VELORIN_WINDOWS_BUILD:-$(pwd)}
export WINEPREFIX=${VELORIN_WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEARCH=win64
"$baleni/wine_prefix.sh" "$WINEPREFIX"
# Drive Z: is the Unix root.
windows_cesta() { local c; c=$(realpath "$1"); printf 'Z:%s' "${c//\//\\}"; }
gcc_dll=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dll=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(windows_cesta "$prefix/bin");$(windows_cesta "$gcc_dll");$(windows_cesta "$pthread_dll")"
export QT_PLUGIN_PATH=$prefix/plugins
# Wine keeps every variable beginning with "QT_" (as PATH, HOME, TEMP, TMP and "VK_") from its Windows programs,
# since a Unix value would mislead them; it passes "WINEQT_..." on as "QT_...". Without this a test asked for the
# offscreen platform (QT_QPA_PLATFORM) would get Qt's Windows platform on Wine's display-less driver, where a
# window that is closed stays visible.
while IFS= read -r nazev; do
    export "WINE$nazev=${!nazev}"
done < <(compgen -e | grep '^QT_')
exec wine "$program" "$@"
