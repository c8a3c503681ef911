#!/usr/bin/env bash
# botan.sh
#
# A minimal Botan for the kit: built from Debian's own source package of the installed libbotan-2-dev (the same
# version and patches), with only the modules the programs call (Blowfish in CFB mode, MD5, SHA-256, Base64,
# hex, the system's random generator), as a static library. The shared Debian library pulls SQLite, the TPM
# library and libcrypto into the kit; the static minimal one adds a few hundred kilobytes to the programs.
#
# Built once per Debian version into /var/cache/velorin-botan/<version> (VELORIN_BOTAN_CACHE names another
# folder), outside the work tree, like the clean-system root file system; prints the install prefix (include/,
# lib/libbotan-2.a). The source comes through apt from the Debian registry apt already uses here: a deb-src line
# beside its deb line, in a private sources list and package index that leave the system's apt untouched.
# Exits with 1 and a message when the source or a tool cannot be had.
set -euo pipefail

MODULY=blowfish,cfb,md5,sha2_32,base64,hex,system_rng

verze=$(dpkg-query -W -f='${Version}' libbotan-2-dev 2>/dev/null) || {
    echo "Chybí balíček libbotan-2-dev (./dev deps)." >&2
    exit 1
}
cache=${VELORIN_BOTAN_CACHE:-/var/cache/velorin-botan}
cil="$cache/$verze-$(printf '%s' "$MODULY" | sha256sum | cut -c1-8)"
mkdir -p "$cache"
{
    flock 9
    if [ ! -f "$cil/.velorin-hotovo" ]; then
        for nastroj in python3 make c++; do
            command -v "$nastroj" >/dev/null || {
                echo "Chybí nástroj $nastroj (./dev deps)." >&2
                exit 1
            }
        done
        prace=$(mktemp -d "$cache/.prace.XXXXXX")
        trap 'rm -rf "$prace"' EXIT
        "$(dirname "$0")/zdrojovy_balicek.sh" "botan=$verze" "$prace"
        echo "Sestavuji minimální Botan ($MODULY) ..." >&2
        rm -rf "$cil.tmp"
        (
            cd "$prace/strom"
            python3 ./configure.py --minimized-build --enable-modules="$MODULY" --disable-shared-library --build-targets=static \
                --without-documentation --prefix="$cil.tmp" --cc=gcc --extra-cxxflags=-fPIC
            make -j"$(nproc)"
            make install
        ) >"$prace/sestaveni.log" 2>&1 || {
            tail -n 30 "$prace/sestaveni.log" >&2
            exit 1
        }
        touch "$cil.tmp/.velorin-hotovo"
        rm -rf "$cil"
        mv "$cil.tmp" "$cil"
    fi
} 9>"$cache/.zamek"
echo "$cil"
