#!/usr/bin/env bash
# pribal.sh CIL PROGRAM...
#
# Makes the programs run on a plain Debian 12 desktop: copies each PROGRAM into the folder CIL together with
# its runtime, so that nothing outside the base set (baleni/zaklad.txt) is needed:
#   CIL/PROGRAM...        stripped copies, RUNPATH $ORIGIN/lib
#   CIL/lib/              every shared library outside the base set that the programs or the plugins load,
#                         stripped, RUNPATH $ORIGIN
#   CIL/plugins/<kind>/   the Qt plugins the programs load, RUNPATH $ORIGIN/../../lib
#   CIL/translations/     the Czech translation of the toolkit's own texts
#   CIL/qt.conf           tells Qt to find the plugins and translations beside the program
# Nothing depends on LD_LIBRARY_PATH or QT_PLUGIN_PATH. Prints the bundled libraries; exits with 1 naming a
# library that cannot be found.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "Použití: baleni/pribal.sh CÍL PROGRAM..." >&2
    exit 2
fi
baleni=$(cd "$(dirname "$0")" && pwd)
cil=$1
shift
for nastroj in patchelf strip ldd; do
    command -v "$nastroj" >/dev/null || {
        echo "Chybí nástroj $nastroj (./dev deps)." >&2
        exit 1
    }
done

# The Qt plugins the programs load: the X11 platform and its OpenGL integrations, the windowless platform of
# the installer's batch mode, CUPS print support, and the input contexts that compose accented letters.
qtplugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
qtpreklady=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
PLUGINY=(
    platforms/libqxcb.so
    platforms/libqoffscreen.so
    xcbglintegrations/libqxcb-glx-integration.so
    xcbglintegrations/libqxcb-egl-integration.so
    printsupport/libcupsprintersupport.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so
    platforminputcontexts/libibusplatforminputcontextplugin.so
)

# The base set: the patterns of the first column.
mapfile -t zaklad < <(sed -e 's/#.*//' "$baleni/zaklad.txt" | awk 'NF >= 1 && $1 != "-" { print $1 }')
je_zaklad() {
    local jmeno=$1 vzor
    for vzor in "${zaklad[@]}"; do
        # shellcheck disable=SC2053
        [[ $jmeno == $vzor ]] && return 0
    done
    return 1
}

rm -rf "$cil"
mkdir -p "$cil/lib" "$cil/plugins" "$cil/translations"

declare -A knihovny=()
# Every library an ELF file needs, resolved as the system's loader would.
zavislosti() {
    local soubor=$1 radek jmeno cesta
    while IFS= read -r radek; do
        if [[ $radek == *"=> not found"* ]]; then
            echo "Knihovna ${radek%% *} (potřebná pro $soubor) nebyla nalezena." >&2
            exit 1
        fi
        [[ $radek == *"=>"* ]] || continue
        jmeno=$(awk '{print $1}' <<<"$radek")
        cesta=$(awk '{print $3}' <<<"$radek")
        je_zaklad "$jmeno" && continue
        knihovny[$jmeno]=$cesta
    done < <(ldd "$soubor")
}

for program in "$@"; do
    jmeno=$(basename "$program")
    cp -L "$program" "$cil/$jmeno"
    chmod 755 "$cil/$jmeno"
    strip --strip-unneeded "$cil/$jmeno"
    patchelf --set-rpath '$ORIGIN/lib' "$cil/$jmeno"
    zavislosti "$program"
done
for plugin in "${PLUGINY[@]}"; do
    [ -f "$qtplugins/$plugin" ] || {
        echo "Zásuvný modul Qt $qtplugins/$plugin nebyl nalezen." >&2
        exit 1
    }
    mkdir -p "$cil/plugins/$(dirname "$plugin")"
    cp -L "$qtplugins/$plugin" "$cil/plugins/$plugin"
    strip --strip-unneeded "$cil/plugins/$plugin"
    patchelf --set-rpath '$ORIGIN/../../lib' "$cil/plugins/$plugin"
    zavislosti "$qtplugins/$plugin"
done
for jmeno in $(printf '%s\n' "${!knihovny[@]}" | sort); do
    cp -L "${knihovny[$jmeno]}" "$cil/lib/$jmeno"
    chmod 644 "$cil/lib/$jmeno"
    strip --strip-unneeded "$cil/lib/$jmeno"
    patchelf --set-rpath '$ORIGIN' "$cil/lib/$jmeno"
    echo "$jmeno"
done
# ICU's data (31 MB, every language of the world) limited to what the programs meet: the root data, Czech and
# English, the Windows-1250 and ISO 8859-2 converters (Unicode ones are built in). The kit carries its own ICU,
# so the data need not suit the desktop's ICU version. Without ICU's tools the full data stay.
zuz_icu() {
    local knihovna data prace verze
    knihovna=$(find "$cil/lib" -maxdepth 1 -name 'libicudata.so.*' | head -n 1)
    [ -n "$knihovna" ] || return 0
    for nastroj in icupkg genccode gcc nm; do
        command -v "$nastroj" >/dev/null || {
            echo "Data ICU zůstávají úplná: chybí nástroj $nastroj (./dev deps)." >&2
            return 0
        }
    done
    prace=$(mktemp -d)
    # The data are one read-only symbol (icudtNN_dat) of the library; taken out byte for byte.
    read -r adresa velikost symbol < <(nm -D -S "$knihovna" | awk '$3 == "R" && $4 ~ /^icudt[0-9]+_dat$/ { print $1, $2, $4 }')
    verze=${symbol#icudt}
    verze=${verze%_dat}
    local sekce posun
    # The symbol's place in the file: its address less that of .rodata, plus the section's file offset.
    sekce=$(readelf -S -W "$knihovna" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".rodata" { print $3, $4 }')
    posun=$((16#$adresa - 16#${sekce% *} + 16#${sekce#* }))
    data="$prace/icudt${verze}l.dat"
    # One reader, no pipe: "tail | head -c" lets tail die of SIGPIPE when head has what it needs, which fails the
    # script under pipefail whenever tail still had bytes to write.
    dd if="$knihovna" of="$data" iflag=skip_bytes,count_bytes skip="$posun" count="$((16#$velikost))" bs=1M \
        status=none
    [ "$(stat -c %s "$data")" -eq "$((16#$velikost))" ] || { echo "Data ICU se nepodařilo vyjmout z $knihovna." >&2; exit 1; }
    icupkg -l "$data" >"$prace/polozky.txt"
    # Locale data of every other language; converters other than the two; the break dictionaries stay (the root
    # break rules name them).
    awk -F/ '{
        soubor = $NF; n = split(soubor, c, "."); kmen = c[1]; pripona = c[n]
        if (pripona == "cnv" && kmen != "ibm-5346_P100-1998" && kmen != "ibm-912_P100-1995") { print; next }
        if (pripona == "res" && kmen ~ /^[a-z][a-z][a-z]?(_[A-Za-z0-9]*)*$/ &&
            kmen !~ /^(root|cs|cs_.*|en|en_.*|pool|res_index)$/) print
    }' "$prace/polozky.txt" >"$prace/odebrat.txt"
    mkdir -p "$prace/mala"
    icupkg -r "$prace/odebrat.txt" "$data" "$prace/mala/icudt${verze}l.dat" >/dev/null
    genccode -q -a gcc -e "icudt$verze" -d "$prace" "$prace/mala/icudt${verze}l.dat"
    gcc -shared -nostdlib -o "$prace/knihovna.so" "$prace/icudt${verze}l_dat.S" \
        -Wl,-soname,"$(basename "$knihovna")"
    cp "$prace/knihovna.so" "$knihovna"
    chmod 644 "$knihovna"
    rm -rf "$prace"
}
zuz_icu

cp "$qtpreklady/qtbase_cs.qm" "$cil/translations/"
cat >"$cil/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
Translations = translations
CONF
