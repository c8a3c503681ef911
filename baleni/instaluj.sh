#!/bin/sh
# instaluj.sh: starts the installation of Velorin from this kit.
#
#   sh instaluj.sh                 the installation wizard
#   sh instaluj.sh --davka ...     the batch mode (the installer's own arguments, passed on unchanged)
#
# Run with "sh", so that it works also after a copy that lost the execute bits (a FAT USB stick). In this order:
# checks the system (64-bit x86 Linux, the C library the kit was built against), gives the kit's files back
# their modes (programs executable, the settings the owner's alone) and starts the installer in its place.
# Exit status: that of the installer when it started (0 done, 1 answer refused, 2 error); 3 the system's C
# library is older than the kit needs; 4 not a 64-bit x86 Linux; 5 the kit is incomplete or its programs
# cannot be made executable where it lies.

# The oldest C library (glibc) the kit's programs and libraries run with: the highest GLIBC_ symbol version they
# ask for, written in when the kit is made.
POTREBNA_GLIBC=@POTREBNA_GLIBC@

sada=$(cd "$(dirname "$0")" && pwd) || exit 5

# "2.36" is at least "2.34": compared number by number.
verze_alespon() { # have need
    awk -v m="$1" -v p="$2" 'BEGIN {
        nm = split(m, a, "."); np = split(p, b, ".")
        for (i = 1; i <= (nm > np ? nm : np); i++) {
            x = (i <= nm) ? a[i] + 0 : 0; y = (i <= np) ? b[i] + 0 : 0
            if (x > y) exit 0
            if (x < y) exit 1
        }
        exit 0 }'
}

if [ "$(uname -s)" != Linux ] || [ "$(uname -m)" != x86_64 ]; then
    echo "Tento počítač není 64bitový Linux na procesoru x86-64 ($(uname -s) $(uname -m))." >&2
    echo "Program Velorin potřebuje Debian 12 nebo novější (64bitový, amd64)." >&2
    exit 4
fi

# The C library's version: getconf knows it on every glibc system; the first line of "ldd --version" otherwise.
glibc=$(getconf GNU_LIBC_VERSION 2>/dev/null | awk '$1 == "glibc" { print $2 }')
[ -n "$glibc" ] || glibc=$(ldd --version 2>/dev/null | head -n 1 | awk '{ print $NF }')
case $glibc in
[0-9]*.[0-9]*) ;;
*)
    echo "Nepodařilo se zjistit verzi knihovny C (glibc) tohoto systému." >&2
    echo "Program Velorin potřebuje glibc $POTREBNA_GLIBC nebo novější (Debian 12 nebo novější)." >&2
    exit 3
    ;;
esac
if ! verze_alespon "$glibc" "$POTREBNA_GLIBC"; then
    echo "Tento systém je pro program Velorin příliš starý: má knihovnu C (glibc) verze $glibc," >&2
    echo "program potřebuje verzi $POTREBNA_GLIBC nebo novější (Debian 12 nebo novější)." >&2
    echo "Aktualizujte systém (např. na Debian 12) nebo instalujte na jiném počítači." >&2
    exit 3
fi

if [ ! -f "$sada/Velorinst" ]; then
    echo "Sada není úplná: ve složce $sada chybí instalační program Velorinst." >&2
    echo "Rozbalte celý archiv sady znovu a spusťte: sh instaluj.sh" >&2
    exit 5
fi

# Modes as the kit was made: a copy through a FAT file system makes every file executable or none, and every
# file readable by all.
chmod 0755 "$sada/Velorinst" 2>/dev/null
[ -f "$sada/Zeridav2024" ] && chmod 0755 "$sada/Zeridav2024" 2>/dev/null
for f in "$sada"/*.ini; do
    [ -f "$f" ] && chmod 0600 "$f" 2>/dev/null
done
if [ ! -x "$sada/Velorinst" ]; then
    echo "Instalační program nelze v této složce spustit ($sada)." >&2
    echo "Zkopírujte archiv sady na disk počítače (např. do složky Dokumenty), rozbalte ho tam" >&2
    echo "a spusťte: sh instaluj.sh" >&2
    exit 5
fi

exec "$sada/Velorinst" "$@"
