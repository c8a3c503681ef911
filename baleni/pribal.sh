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
cp "$qtpreklady/qtbase_cs.qm" "$cil/translations/"
cat >"$cil/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
Translations = translations
CONF
