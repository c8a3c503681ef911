#!/usr/bin/env bash
# pribal_windows.sh PREFIX CIL PROGRAM.exe...
#
# The runtime of the Windows programs, gathered into CIL as a Windows program finds it:
#   CIL/*.dll             every DLL the programs and the plugins import, found from their import tables in the
#                         Windows dependencies' PREFIX (Qt) and in the MinGW runtime (libstdc++, libgcc,
#                         winpthread); Windows' own DLLs are not carried
#   CIL/plugins/          the Qt plugins the programs load: the Windows platform, the Windows style, the minimal
#                         platform with the system's fonts (unattended runs) and the offscreen one (tests)
#   CIL/translations/     the Czech translation of the toolkit's own texts
#   CIL/qt.conf           tells Qt to find the plugins and translations beside the program
# A Windows program loads its DLLs from its own folder first, so they lie beside the installer; the installer
# copies them beside each program it installs. Prints the names of the DLLs carried.
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "Použití: baleni/pribal_windows.sh PREFIX CÍL PROGRAM.exe..." >&2
    exit 2
fi
prefix=$1
cil=$2
shift 2
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip
command -v "$objdump" >/dev/null || {
    echo "Chybí nástroj $objdump (./dev windows)." >&2
    exit 1
}
PLUGINY=(platforms/qwindows.dll platforms/qoffscreen.dll platforms/qminimal.dll styles/qwindowsvistastyle.dll)
# Where the DLLs of the build come from: Qt's, then the MinGW runtime's.
hledat=("$prefix/bin"
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")

rm -rf "$cil"
mkdir -p "$cil/plugins" "$cil/translations"

declare -A knihovny=()
# The DLLs a Windows binary imports, with theirs in turn. An import found nowhere in the build's folders is
# one of Windows' own (KERNEL32.dll, USER32.dll, ...).
zavislosti() {
    local soubor=$1 jmeno slozka nalezeno
    while IFS= read -r jmeno; do
        [ -n "${knihovny[${jmeno,,}]:-}" ] && continue
        nalezeno=""
        for slozka in "${hledat[@]}"; do
            if [ -f "$slozka/$jmeno" ]; then
                nalezeno=$slozka/$jmeno
                break
            fi
        done
        [ -n "$nalezeno" ] || continue
        knihovny[${jmeno,,}]=$nalezeno
        zavislosti "$nalezeno"
    done < <("$objdump" -p "$soubor" | sed -n 's/^\s*DLL Name: //p')
}

for program in "$@"; do
    zavislosti "$program"
done
for plugin in "${PLUGINY[@]}"; do
    [ -f "$prefix/plugins/$plugin" ] || {
        echo "Zásuvný modul Qt $prefix/plugins/$plugin nebyl nalezen." >&2
        exit 1
    }
    mkdir -p "$cil/plugins/$(dirname "$plugin")"
    cp "$prefix/plugins/$plugin" "$cil/plugins/$plugin"
    zavislosti "$prefix/plugins/$plugin"
done
for klic in $(printf '%s\n' "${!knihovny[@]}" | sort); do
    cesta=${knihovny[$klic]}
    cp "$cesta" "$cil/$(basename "$cesta")"
    "$strip" --strip-unneeded "$cil/$(basename "$cesta")"
    basename "$cesta"
done
qtpreklady=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
cp "$qtpreklady/qtbase_cs.qm" "$cil/translations/"
cat >"$cil/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
Translations = translations
CONF
