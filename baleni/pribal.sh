#!/usr/bin/env bash
# pribal.sh linux CIL PROGRAM...
# pribal.sh windows PREFIX CIL PROGRAM.exe...
#
# Gathers the runtime of the built programs into the folder CIL, as each system's programs find it, so that the
# kit needs nothing that a plain desktop of that system lacks:
#   CIL/plugins/<kind>/   the Qt plugins the programs load
#   CIL/translations/     the Czech translation of the toolkit's own texts
#   CIL/qt.conf           tells Qt to find the plugins and translations beside the program
# and per platform:
#   linux: CIL/PROGRAM... stripped copies of the programs, RUNPATH $ORIGIN/lib; CIL/lib/ every shared library
#          outside the base set (baleni/zaklad.txt) that the programs or the plugins load, stripped, RUNPATH
#          $ORIGIN; the plugins RUNPATH $ORIGIN/../../lib. Nothing depends on LD_LIBRARY_PATH or QT_PLUGIN_PATH.
#   windows: CIL/*.dll every DLL the programs and the plugins import, found from their import tables in the
#          Windows dependencies' PREFIX (Qt) and in the MinGW runtime (libstdc++, libgcc, winpthread); Windows'
#          own DLLs are not carried. A Windows program loads its DLLs from its own folder first, so they lie
#          beside the installer; the installer copies them beside each program it installs. The programs
#          themselves are not copied.
# Prints the bundled libraries; exits with 1 naming a library or plugin that cannot be found.
set -euo pipefail

pouziti() {
    echo "Použití: baleni/pribal.sh linux CÍL PROGRAM...  nebo  baleni/pribal.sh windows PREFIX CÍL PROGRAM.exe..." >&2
    exit 2
}
[ $# -ge 1 ] || pouziti
baleni=$(cd "$(dirname "$0")" && pwd)
platforma=$1
shift
declare -A knihovny=()

case $platforma in
linux)
    [ $# -ge 2 ] || pouziti
    cil=$1
    shift
    for nastroj in patchelf strip ldd; do
        command -v "$nastroj" >/dev/null || {
            echo "Chybí nástroj $nastroj (./dev deps)." >&2
            exit 1
        }
    done
    # The X11 platform and its OpenGL integrations, the windowless platform of the installer's batch mode, CUPS
    # print support, and the input contexts that compose accented letters.
    zdroj_pluginu=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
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
    # Every library an ELF file needs, resolved as the system's loader would; keyed by the name the loader asks
    # for, under which it is carried.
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
    pribal_program() {
        local program=$1 jmeno
        jmeno=$(basename "$program")
        cp -L "$program" "$cil/$jmeno"
        chmod 755 "$cil/$jmeno"
        strip --strip-unneeded "$cil/$jmeno"
        # shellcheck disable=SC2016
        patchelf --set-rpath '$ORIGIN/lib' "$cil/$jmeno"
        zavislosti "$program"
    }
    uprav_plugin() {
        strip --strip-unneeded "$1"
        # shellcheck disable=SC2016
        patchelf --set-rpath '$ORIGIN/../../lib' "$1"
    }
    pribal_knihovnu() {
        local jmeno=$1 cesta=$2
        cp -L "$cesta" "$cil/lib/$jmeno"
        chmod 644 "$cil/lib/$jmeno"
        strip --strip-unneeded "$cil/lib/$jmeno"
        # shellcheck disable=SC2016
        patchelf --set-rpath '$ORIGIN' "$cil/lib/$jmeno"
        echo "$jmeno"
    }
    ;;
windows)
    [ $# -ge 3 ] || pouziti
    prefix=$1
    cil=$2
    shift 2
    objdump=x86_64-w64-mingw32-objdump
    command -v "$objdump" >/dev/null || {
        echo "Chybí nástroj $objdump (./dev windows)." >&2
        exit 1
    }
    # The Windows platform, the offscreen one (tests), the minimal one with the system's fonts (unattended runs)
    # and the Windows style.
    zdroj_pluginu=$prefix/plugins
    PLUGINY=(platforms/qwindows.dll platforms/qoffscreen.dll platforms/qminimal.dll styles/qwindowsvistastyle.dll)
    # Where the DLLs of the build come from: Qt's, then the MinGW runtime's.
    hledat=("$prefix/bin"
        "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")
    # The DLLs a Windows binary imports, with theirs in turn, keyed by the name in lower case (Windows compares
    # names without regard to case). An import found nowhere in the build's folders is one of Windows' own
    # (KERNEL32.dll, USER32.dll, ...).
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
    pribal_program() {
        zavislosti "$1"
    }
    uprav_plugin() {
        :
    }
    pribal_knihovnu() {
        local cesta=$2 jmeno
        jmeno=$(basename "$cesta")
        cp "$cesta" "$cil/$jmeno"
        x86_64-w64-mingw32-strip --strip-unneeded "$cil/$jmeno"
        echo "$jmeno"
    }
    ;;
*)
    pouziti
    ;;
esac

rm -rf "$cil"
mkdir -p "$cil/plugins" "$cil/translations"
[ "$platforma" = windows ] || mkdir -p "$cil/lib"

for program in "$@"; do
    pribal_program "$program"
done
for plugin in "${PLUGINY[@]}"; do
    [ -f "$zdroj_pluginu/$plugin" ] || {
        echo "Zásuvný modul Qt $zdroj_pluginu/$plugin nebyl nalezen." >&2
        exit 1
    }
    mkdir -p "$cil/plugins/$(dirname "$plugin")"
    cp -L "$zdroj_pluginu/$plugin" "$cil/plugins/$plugin"
    uprav_plugin "$cil/plugins/$plugin"
    zavislosti "$zdroj_pluginu/$plugin"
done
for klic in $(printf '%s\n' "${!knihovny[@]}" | sort); do
    pribal_knihovnu "$klic" "${knihovny[$klic]}"
done

# ICU's data (31 MB, every language of the world) limited to what the programs meet: the root data, Czech and
# English, the Windows-1250 and ISO 8859-2 converters (Unicode ones are built in). The Linux kit carries its own
# ICU, so the data need not suit the desktop's ICU version. Without ICU's tools the full data stay.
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
[ "$platforma" != linux ] || zuz_icu

qtpreklady=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
cp "$qtpreklady/qtbase_cs.qm" "$cil/translations/"
cat >"$cil/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
Translations = translations
CONF
