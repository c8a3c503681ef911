#!/usr/bin/env bash
# vytvor_sadu_windows.sh BUILD_WINDOWS BUILD_LINUX PREFIX CIL NASTAVENI [POPIS.json | --demo | --narodni] [--zip SOUBOR.zip]
#
# Writes the Windows installation kit into CIL from the programs cross-built in BUILD_WINDOWS: Velorinst.exe with
# the runtime beside it (baleni/pribal_windows.sh, from the Windows dependencies' PREFIX), the kit archive with
# Velorin.exe, its help pages, icon and the deployment settings NASTAVENI, and the code lists of the description
# (the demonstration precinct by default). The kit maker that writes the archive and the enciphered lists is the
# Linux tool of BUILD_LINUX: the files it writes are the same for both platforms. With --zip the kit is also
# packed, as a municipality downloads it, into one zip archive (one folder named like CIL).
set -euo pipefail

if [ $# -lt 5 ]; then
    echo "Použití: baleni/vytvor_sadu_windows.sh BUILD_WINDOWS BUILD_LINUX PREFIX CÍL NASTAVENÍ [POPIS.json | --demo | --narodni] [--zip SOUBOR.zip]" >&2
    exit 2
fi
baleni=$(cd "$(dirname "$0")" && pwd)
build=$1
linux=$2
prefix=$3
cil=$4
nastaveni=$5
shift 5
popis=--demo
zip=""
while [ $# -gt 0 ]; do
    case $1 in
    --zip)
        zip=$(realpath -m "${2:?--zip potřebuje jméno souboru}")
        shift 2
        ;;
    *)
        popis=$1
        shift
        ;;
    esac
done
command -v zip >/dev/null || {
    echo "Chybí nástroj zip (./dev deps)." >&2
    exit 1
}

beh="$build/beh"
"$baleni/pribal_windows.sh" "$prefix" "$beh" "$build/src/shell/Velorin.exe" "$build/src/installer/Velorinst.exe" \
    >"$build/beh.txt"
# Velorin.exe lies one folder below the installation root (ROOT\Velorin.K1\Velorin.exe); the installer puts the
# runtime's DLLs beside it, and its qt.conf points Qt at the root's plugins and translations.
program="$build/beh-programu"
rm -rf "$program"
mkdir -p "$program"
x86_64-w64-mingw32-strip --strip-unneeded -o "$program/Velorin.exe" "$build/src/shell/Velorin.exe"
cat >"$program/qt.conf" <<'CONF'
[Paths]
Prefix = ..
Plugins = plugins
Translations = translations
CONF
instalator="$build/beh-instalatoru/Velorinst.exe"
mkdir -p "$(dirname "$instalator")"
x86_64-w64-mingw32-strip --strip-unneeded -o "$instalator" "$build/src/installer/Velorinst.exe"
rm -rf "$cil"
"$linux/tools/sada/velorin-sada" "$popis" "$cil" --nastaveni "$nastaveni" \
    --program "$program/Velorin.exe" --program "$program/qt.conf" --program "$build/src/shell/napoveda" \
    --program "$baleni/ikony/velorin.png" --instalator "$instalator" --beh "$beh" >/dev/null

echo "Sada pro Windows: $cil ($(du -sh "$cil" | cut -f1)), přibalené knihovny: $(tr '\n' ' ' <"$build/beh.txt")"
if [ -n "$zip" ]; then
    rm -f "$zip" "$zip.tmp"
    (cd "$(dirname "$cil")" && zip -q -r -9 -X "$zip.tmp" "$(basename "$cil")")
    mv "$zip.tmp" "$zip"
    echo "Archiv sady pro Windows: $zip ($(du -h --apparent-size "$zip" | cut -f1), $(stat -c %s "$zip") B)"
fi
