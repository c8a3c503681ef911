#!/usr/bin/env bash
# vytvor_sadu.sh BUILD CIL NASTAVENI [POPIS.json | --demo | --narodni]
#
# Writes a self-contained installation kit into CIL from the programs built in BUILD: Velorin and Velorinst
# with their runtime (baleni/pribal.sh), the help pages, the program icon, the deployment settings NASTAVENI
# and the code lists of the description (the demonstration precinct by default). Run from anywhere; relative
# paths are taken from the current folder.
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "Použití: baleni/vytvor_sadu.sh BUILD CÍL NASTAVENÍ [POPIS.json | --demo | --narodni]" >&2
    exit 2
fi
baleni=$(cd "$(dirname "$0")" && pwd)
build=$1
cil=$2
nastaveni=$3
popis=${4:---demo}

beh="$build/beh"
"$baleni/pribal.sh" "$beh" "$build/src/shell/Velorin" "$build/src/installer/Velorinst" >"$build/beh.txt"
rm -rf "$cil"
"$build/tools/sada/velorin-sada" "$popis" "$cil" --nastaveni "$nastaveni" \
    --program "$beh/Velorin" --program "$build/src/shell/napoveda" \
    --program "$baleni/ikony/velorin.svg" --program "$baleni/ikony/velorin.png" \
    --instalator "$beh/Velorinst" --beh "$beh" >/dev/null
echo "Sada: $cil ($(du -sh "$cil" | cut -f1)), přibalené knihovny: $(tr '\n' ' ' <"$build/beh.txt")"
