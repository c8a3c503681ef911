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
        for nastroj in dpkg-source python3 make c++; do
            command -v "$nastroj" >/dev/null || {
                echo "Chybí nástroj $nastroj (./dev deps)." >&2
                exit 1
            }
        done
        prace=$(mktemp -d "$cache/.prace.XXXXXX")
        trap 'rm -rf "$prace"' EXIT
        # deb-src beside every deb line of the Debian registry that apt uses.
        mkdir -p "$prace/lists/partial" "$prace/zdroj"
        {
            for f in /etc/apt/sources.list.d/*.sources; do
                [ -f "$f" ] || continue
                awk 'BEGIN { RS = ""; FS = "\n" }
                     { uri = ""; suites = ""; deb = 0; comp = "main"
                       for (i = 1; i <= NF; i++) {
                           if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/) deb = 1
                           if ($i ~ /^URIs:/) { split($i, a, /[ \t]+/); uri = a[2] }
                           if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites:[ \t]*/, "", suites) }
                           if ($i ~ /^Enabled:[ \t]*no/) deb = 0
                       }
                       if (deb && uri ~ /debian/) {
                           n = split(suites, s, /[ \t]+/)
                           for (j = 1; j <= n; j++) if (s[j] != "") print "deb-src " uri " " s[j] " main"
                       } }' "$f"
            done
            for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
                [ -f "$f" ] || continue
                sed -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && $2 ~ /debian/ { $1 = "deb-src"; print }'
            done
        } | sort -u >"$prace/sources.list"
        [ -s "$prace/sources.list" ] || { echo "V /etc/apt nebyl nalezen zdroj balíčků Debianu." >&2; exit 1; }
        apt_volby=(-o Dir::Etc::SourceList="$prace/sources.list" -o Dir::Etc::SourceParts=/nonexistent
            -o Dir::State::Lists="$prace/lists" -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
            -o APT::Sandbox::User=root)
        echo "Stahuji zdrojový balíček botan $verze ..." >&2
        apt-get "${apt_volby[@]}" update >"$prace/apt.log" 2>&1 || {
            tail -n 20 "$prace/apt.log" >&2
            exit 1
        }
        (cd "$prace/zdroj" && apt-get "${apt_volby[@]}" source --download-only "botan=$verze") >>"$prace/apt.log" 2>&1 || {
            tail -n 20 "$prace/apt.log" >&2
            exit 1
        }
        (cd "$prace/zdroj" && dpkg-source -x ./*.dsc strom) >>"$prace/apt.log" 2>&1 || {
            tail -n 20 "$prace/apt.log" >&2
            exit 1
        }
        echo "Sestavuji minimální Botan ($MODULY) ..." >&2
        rm -rf "$cil.tmp"
        (
            cd "$prace/zdroj/strom"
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
