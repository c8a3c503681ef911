#!/usr/bin/env bash
# vytvor_sadu.sh linux BUILD CIL NASTAVENI [POPIS.json | --demo | --narodni] [--archiv SOUBOR.tar.xz]
# vytvor_sadu.sh windows BUILD_WINDOWS BUILD_LINUX PREFIX CIL NASTAVENI [POPIS.json | --demo | --narodni]
#                [--archiv SOUBOR.zip]
#
# Writes a self-contained installation kit into CIL from the programs built in BUILD: the installer with the
# runtime beside it (baleni/pribal.sh), the kit archive with Velorin, its help pages, icon and the deployment
# settings NASTAVENI, and the code lists of the description (the demonstration precinct by default). With
# --archiv the kit is also packed, as a municipality downloads it, into one archive (one folder named like CIL).
#   linux: the kit also gets the starter instaluj.sh, which checks the system and starts the installer, with the
#          oldest C library (glibc) the kit runs with; the archive is a tar.xz that keeps the files' modes.
#   windows: the programs are those cross-built in BUILD_WINDOWS, their runtime comes from the Windows
#          dependencies' PREFIX; the kit maker that writes the archive and the enciphered lists is the Linux tool
#          of BUILD_LINUX (the files it writes are the same for both platforms); the archive is a zip.
# Prints the kit's size and the bundled libraries. Run from anywhere; relative paths are taken from the current
# folder.
set -euo pipefail

pouziti() {
    echo "Použití: baleni/vytvor_sadu.sh linux BUILD CÍL NASTAVENÍ [POPIS.json | --demo | --narodni] [--archiv SOUBOR.tar.xz]" >&2
    echo "         baleni/vytvor_sadu.sh windows BUILD_WINDOWS BUILD_LINUX PREFIX CÍL NASTAVENÍ [POPIS.json | --demo | --narodni] [--archiv SOUBOR.zip]" >&2
    exit 2
}
[ $# -ge 1 ] || pouziti
baleni=$(cd "$(dirname "$0")" && pwd)
platforma=$1
shift
case $platforma in
linux)
    [ $# -ge 3 ] || pouziti
    build=$1
    cil=$2
    nastaveni=$3
    shift 3
    sada=$build/tools/sada/velorin-sada
    ;;
windows)
    [ $# -ge 5 ] || pouziti
    build=$1
    prefix=$3
    cil=$4
    nastaveni=$5
    sada=$2/tools/sada/velorin-sada
    shift 5
    command -v zip >/dev/null || {
        echo "Chybí nástroj zip (./dev deps)." >&2
        exit 1
    }
    ;;
*)
    pouziti
    ;;
esac
popis=--demo
archiv=""
while [ $# -gt 0 ]; do
    case $1 in
    --archiv)
        archiv=$(realpath -m "${2:?--archiv potřebuje jméno souboru}")
        shift 2
        ;;
    *)
        popis=$1
        shift
        ;;
    esac
done

# The runtime travels once, beside the installer, which copies it into the installation root (Linux) or beside
# each program it installs (Windows). Velorin lies one folder below that root (ROOT/Velorin.K1/Velorin): it finds
# the libraries in ../lib (Linux) or beside itself (Windows), and its qt.conf points Qt at the root's plugins and
# translations.
beh="$build/beh"
program="$build/beh-programu"
rm -rf "$program"
mkdir -p "$program"
case $platforma in
linux)
    "$baleni/pribal.sh" linux "$beh" "$build/src/shell/Velorin" "$build/src/installer/Velorinst" >"$build/beh.txt"
    velorin="$program/Velorin"
    cp "$beh/Velorin" "$velorin"
    # shellcheck disable=SC2016
    patchelf --set-rpath '$ORIGIN/../lib' "$velorin"
    instalator="$beh/Velorinst"
    ikony=(--program "$baleni/ikony/velorin.svg" --program "$baleni/ikony/velorin.png")
    ;;
windows)
    "$baleni/pribal.sh" windows "$prefix" "$beh" "$build/src/shell/Velorin.exe" \
        "$build/src/installer/Velorinst.exe" >"$build/beh.txt"
    velorin="$program/Velorin.exe"
    x86_64-w64-mingw32-strip --strip-unneeded -o "$velorin" "$build/src/shell/Velorin.exe"
    instalator="$build/beh-instalatoru/Velorinst.exe"
    mkdir -p "$(dirname "$instalator")"
    x86_64-w64-mingw32-strip --strip-unneeded -o "$instalator" "$build/src/installer/Velorinst.exe"
    ikony=(--program "$baleni/ikony/velorin.png")
    ;;
esac
cat >"$program/qt.conf" <<'CONF'
[Paths]
Prefix = ..
Plugins = plugins
Translations = translations
CONF
rm -rf "$cil"
"$sada" "$popis" "$cil" --nastaveni "$nastaveni" \
    --program "$velorin" --program "$program/qt.conf" --program "$build/src/shell/napoveda" "${ikony[@]}" \
    --instalator "$instalator" --beh "$beh" >/dev/null

pro=""
nad=""
if [ "$platforma" = linux ]; then
    # The oldest C library the kit runs with: the highest GLIBC_ symbol version any of its programs or libraries
    # asks for (Velorin itself travels inside the kit archive). The starter checks it first, so that an older
    # system gets a message, not a loader error.
    glibc=$(find "$cil" "$program" -type f \( -name '*.so*' -o -perm -u+x \) -exec objdump -T {} + 2>/dev/null |
        grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/^GLIBC_//' | sort -V | tail -n 1)
    [ -n "$glibc" ] || { echo "Verzi glibc, kterou sada potřebuje, se nepodařilo zjistit (objdump)." >&2; exit 1; }
    sed "s/@POTREBNA_GLIBC@/$glibc/" "$baleni/instaluj.sh" >"$cil/instaluj.sh"
    chmod 0755 "$cil/instaluj.sh"
    nad=", potřebuje glibc $glibc"
else
    pro=" pro Windows"
fi
echo "Sada$pro: $cil ($(du -sh "$cil" | cut -f1)$nad), přibalené knihovny: $(tr '\n' ' ' <"$build/beh.txt")"

if [ -n "$archiv" ]; then
    rm -f "$archiv" "$archiv.tmp"
    if [ "$platforma" = linux ]; then
        # One archive that keeps the modes; xz at its strongest level (the kit is mostly shared libraries).
        tar -C "$(dirname "$cil")" --owner=0 --group=0 --numeric-owner -cf - "$(basename "$cil")" |
            xz -9e -T2 >"$archiv.tmp"
    else
        (cd "$(dirname "$cil")" && zip -q -r -9 -X "$archiv.tmp" "$(basename "$cil")")
    fi
    mv "$archiv.tmp" "$archiv"
    echo "Archiv sady$pro: $archiv ($(du -h --apparent-size "$archiv" | cut -f1), $(stat -c %s "$archiv") B)"
fi
