#!/usr/bin/env bash
# zdrojovy_balicek.sh BALICEK=VERZE CIL
#
# Fetches Debian's source package BALICEK in version VERZE through apt from the Debian registry apt already uses
# here and unpacks it (with Debian's patches) into the folder CIL/strom. apt needs a deb-src line beside each deb
# line; they go into a private sources list and package index under CIL, so the system's apt stays untouched.
# Exits with 1 and the tail of apt's or dpkg-source's output when the source cannot be had.
set -euo pipefail

balicek=${1:?Použití: zdrojovy_balicek.sh BALICEK=VERZE CIL}
cil=${2:?Použití: zdrojovy_balicek.sh BALICEK=VERZE CIL}
for nastroj in apt-get dpkg-source; do
    command -v "$nastroj" >/dev/null || {
        echo "Chybí nástroj $nastroj (./dev deps)." >&2
        exit 1
    }
done
mkdir -p "$cil/lists/partial" "$cil/zdroj"
{
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             { uri = ""; suites = ""; deb = 0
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
} | sort -u >"$cil/sources.list"
[ -s "$cil/sources.list" ] || {
    echo "V /etc/apt nebyl nalezen zdroj balíčků Debianu." >&2
    exit 1
}
apt_volby=(-o Dir::Etc::SourceList="$cil/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$cil/lists" -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
    -o APT::Sandbox::User=root)
echo "Stahuji zdrojový balíček $balicek ..." >&2
selhani() {
    tail -n 20 "$cil/apt.log" >&2
    exit 1
}
apt-get "${apt_volby[@]}" update >"$cil/apt.log" 2>&1 || selhani
(cd "$cil/zdroj" && apt-get "${apt_volby[@]}" source --download-only "$balicek") >>"$cil/apt.log" 2>&1 || selhani
(cd "$cil/zdroj" && dpkg-source -x ./*.dsc ../strom) >>"$cil/apt.log" 2>&1 || selhani
