#!/usr/bin/env bash
# vytvor_sadu.sh BUILD CIL NASTAVENI [POPIS.json | --demo | --narodni] [--archiv SOUBOR.tar.xz]
#
# Writes a self-contained installation kit into CIL from the programs built in BUILD: Velorin and Velorinst
# with their runtime (baleni/pribal.sh), the help pages, the program icon, the deployment settings NASTAVENI,
# the code lists of the description (the demonstration precinct by default) and the starter instaluj.sh, which
# checks the system and starts the installer. With --archiv the kit is also packed, as a municipality downloads
# it, into one tar.xz archive that keeps the files' modes (one folder named like CIL). Prints the kit's size and
# the oldest C library (glibc) it runs with. Run from anywhere; relative paths are taken from the current folder.
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "Použití: baleni/vytvor_sadu.sh BUILD CÍL NASTAVENÍ [POPIS.json | --demo | --narodni] [--archiv SOUBOR.tar.xz]" >&2
    exit 2
fi
baleni=$(cd "$(dirname "$0")" && pwd)
build=$1
cil=$2
nastaveni=$3
shift 3
popis=--demo
archiv=""
while [ $# -gt 0 ]; do
    case $1 in
    --archiv)
        archiv=${2:?--archiv potřebuje jméno souboru}
        shift 2
        ;;
    *)
        popis=$1
        shift
        ;;
    esac
done

beh="$build/beh"
"$baleni/pribal.sh" "$beh" "$build/src/shell/Velorin" "$build/src/installer/Velorinst" >"$build/beh.txt"
# The runtime travels once, beside the installer, which copies it into the installation root. Velorin lies one
# folder below that root (ROOT/Velorin.K1/Velorin): it finds the libraries in ../lib, and its qt.conf points Qt
# at the root's plugins and translations.
program="$build/beh-programu"
rm -rf "$program"
mkdir -p "$program"
cp "$beh/Velorin" "$program/Velorin"
# shellcheck disable=SC2016
patchelf --set-rpath '$ORIGIN/../lib' "$program/Velorin"
cat >"$program/qt.conf" <<'CONF'
[Paths]
Prefix = ..
Plugins = plugins
Translations = translations
CONF
rm -rf "$cil"
"$build/tools/sada/velorin-sada" "$popis" "$cil" --nastaveni "$nastaveni" \
    --program "$program/Velorin" --program "$program/qt.conf" --program "$build/src/shell/napoveda" \
    --program "$baleni/ikony/velorin.svg" --program "$baleni/ikony/velorin.png" \
    --instalator "$beh/Velorinst" --beh "$beh" >/dev/null

# The oldest C library the kit runs with: the highest GLIBC_ symbol version any of its programs or libraries asks
# for (Velorin itself travels inside the kit archive). The starter checks it first, so that an older system gets
# a message, not a loader error.
glibc=$(find "$cil" "$program" -type f \( -name '*.so*' -o -perm -u+x \) -exec objdump -T {} + 2>/dev/null |
    grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/^GLIBC_//' | sort -V | tail -n 1)
[ -n "$glibc" ] || { echo "Verzi glibc, kterou sada potřebuje, se nepodařilo zjistit (objdump)." >&2; exit 1; }
sed "s/@POTREBNA_GLIBC@/$glibc/" "$baleni/instaluj.sh" >"$cil/instaluj.sh"
chmod 0755 "$cil/instaluj.sh"

echo "Sada: $cil ($(du -sh "$cil" | cut -f1), potřebuje glibc $glibc), přibalené knihovny: $(tr '\n' ' ' <"$build/beh.txt")"
if [ -n "$archiv" ]; then
    # One archive that keeps the modes; xz at its strongest level (the kit is mostly shared libraries).
    rm -f "$archiv"
    tar -C "$(dirname "$cil")" --owner=0 --group=0 --numeric-owner -cf - "$(basename "$cil")" |
        xz -9e -T2 >"$archiv.tmp"
    mv "$archiv.tmp" "$archiv"
    echo "Archiv sady: $archiv ($(du -h --apparent-size "$archiv" | cut -f1), $(stat -c %s "$archiv") B)"
fi
