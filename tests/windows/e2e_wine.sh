#!/usr/bin/env bash
# e2e_wine.sh BUILD_WINDOWS BUILD_LINUX PREFIX VELORIN.exe VELORINST.exe NASTROJ.exe
#
# End-to-end test of the Windows build under Wine and Xvfb, driven with key presses (xdotool) as a person drives it:
#  1. the Windows demonstration kit made as one zip (baleni/vytvor_sadu.sh windows) and unpacked on drive C:;
#  2. a Wine prefix and an X server of the test's own, a private CUPS printer (the installer wants one);
#  3. Velorinst.exe's wizard by keys into C:\Veroz, the shell links on the desktop and in the Start menu group
#     "Zozuz2024", Velorin.exe started from the desktop link;
#  4. in Velorin: the record typed, saved, checked, exported to the program's folder, T/5 saved as PDF;
#  5. the same keys given to the Linux programs (the Linux kit installed by the batch mode): the record files and
#     the exported archive compared byte for byte, the fields that differ by right (the time of the save, the
#     random number seeded from it, the system's version code) named and compared apart; velorin-nastroj.exe
#     and the Linux velorin-nastroj compared on the same precinct folder;
#  6. screenshots into BUILD_WINDOWS/snimky: the wizard, the main window, the data-entry window, T/5 rendered.
# The whole runs under a fake date (faketime), the first round of the demonstration kit. Status 77: skipped.
set -uo pipefail

if [ $# -lt 6 ]; then
    echo "Použití: $0 BUILD_WINDOWS BUILD_LINUX PREFIX VELORIN.exe VELORINST.exe NASTROJ.exe" >&2
    exit 2
fi
zdroj=$(cd "$(dirname "$0")/../.." && pwd)
wbuild=$(realpath -m "$1")
lbuild=$(realpath -m "$2")
prefix=$(realpath -m "$3")
nastroj_exe=$(realpath -m "$6")

preskoc() {
    echo "PŘESKOČENO: $*"
    exit 77
}
[ -x "$lbuild/tools/sada/velorin-sada" ] ||
    preskoc "Linuxové sestavení $lbuild nemá velorin-sada (VELORIN_LINUX_BUILD)"
for p in src/shell/Velorin src/installer/Velorinst; do
    [ -x "$lbuild/$p" ] || preskoc "Linuxové sestavení $lbuild nemá $p"
done
[ -x "$lbuild/tools/velorin-nastroj" ] || [ -x "$lbuild/tools/nastroj/velorin-nastroj" ] ||
    preskoc "Linuxové sestavení $lbuild nemá velorin-nastroj"
for n in wine wineserver xvfb-run xdotool faketime zip unzip scrot pdftoppm pdfinfo; do
    command -v "$n" >/dev/null || preskoc "chybí $n (./dev deps)"
done
[ -x /usr/sbin/cupsd ] || command -v cupsd >/dev/null || preskoc "chybí cupsd (./dev deps)"

# An X server of our own: the script runs itself again under xvfb-run (a free display number).
if [ -z "${VELORIN_E2E_WINE_X:-}" ]; then
    VELORIN_E2E_WINE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" "$0" "$@"
fi

lnastroj=$lbuild/tools/velorin-nastroj
[ -x "$lnastroj" ] || lnastroj=$lbuild/tools/nastroj/velorin-nastroj
mkdir -p "$wbuild/tests/windows"
tmp=$(mktemp -d "$wbuild/tests/windows/e2e-XXXXXX")
snimky=$wbuild/snimky
mkdir -p "$snimky"
export WINEPREFIX=$tmp/wp WINEDEBUG=-all WINEARCH=win64
# No Mono/Gecko prompts, no menu entries made in the host's desktop from the links.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The fake date: 20 January 2025, 20:00, the evening of the first round. Monotonic clocks keep running, so that
# Wine's and Qt's timeouts work, and file times stay true: with faked ones (shifted by an offset that moves with the
# real time) every start of Wine would find its prefix out of date and update it again (about 13 s a start).
export FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
datum="2025-01-20 20:00:00"
krok="příprava"
cupsd_bezi=""

uklid() {
    local kod=$?
    WINEPREFIX=$tmp/wp wineserver -k >/dev/null 2>&1 || true
    [ -n "$linux_pid" ] && kill "$linux_pid" 2>/dev/null
    [ -n "$cupsd_bezi" ] && "$zdroj/tests/e2e/soukroma_tiskarna.sh" stop "$tmp/cups" >/dev/null 2>&1
    if [ "$kod" -eq 0 ]; then
        rm -rf "$tmp"
    else
        echo "Soubory testu ponechány v $tmp" >&2
    fi
    exit "$kod"
}
linux_pid=""
trap uklid EXIT
trap 'exit 130' INT TERM

selhal() {
    echo "SELHALO v kroku „$krok“: $*" >&2
    snimek "chyba" >/dev/null 2>&1 || true
    exit 1
}

# ---- X helpers ----
# The newest visible window whose title matches (an extended regular expression), waited for up to $2 seconds.
# Prints its id.
cekej_okno() {
    local titulek=$1 limit=${2:-60} konec w
    konec=$((SECONDS + limit))
    while [ $SECONDS -lt $konec ]; do
        w=$(xdotool search --onlyvisible --name "$titulek" 2>/dev/null | sort -n | tail -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.3
    done
    return 1
}
# Waits for the window and gives it the keyboard (no window manager runs here: the focus is set directly); its id
# goes into the caller's variable w. Not to be called in a command substitution: a failure there would end only
# the subshell, and the test would go on without the window.
okno() {
    w=$(cekej_okno "$@") || selhal "okno „$1“ se neobjevilo do ${2:-60} s"
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    sleep 0.7
}
# Waits until the window has gone (the keys given to it took effect); some dialogs are shown again later.
zmizi() {
    local konec=$((SECONDS + ${2:-30}))
    while [ $SECONDS -lt $konec ]; do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.3
    done
    selhal "okno $(xdotool getwindowname "$1" 2>/dev/null) nezmizelo"
}
klavesy() {
    local k
    for k in "$@"; do
        xdotool key --delay 80 "$k" || selhal "xdotool key $k"
        sleep 0.5
    done
}
pis() {
    xdotool type --delay 60 "$1" || selhal "xdotool type"
    sleep 0.4
}
radek() {
    pis "$1"
    klavesy Return
}
# Waits until the screen stands still (two pictures 0.4 s apart equal, at most $1 seconds): a page of the wizard
# that is still being built would lose the keys typed into it. The prefix's caret does not blink (see below).
klid() {
    local konec=$((SECONDS + ${1:-30})) a b=""
    while [ $SECONDS -lt $konec ]; do
        a=$(scrot -o "$tmp/klid.png" && md5sum <"$tmp/klid.png")
        [ "$a" = "$b" ] && return 0
        b=$a
        sleep 0.4
    done
}
snimek() {
    scrot -o "$snimky/$1.png" && echo "$snimky/$1.png"
}

# ---- The record typed in the data-entry window (the values of the Linux end-to-end test; names without
# diacritics: see the report of the test) ----
napis_zaznam() {
    local c n j i
    for c in 14:00 22:00 8:00 14:00; do radek "$c"; done
    for i in 1 2 3; do klavesy Return Return Return Return Return; done # "no" and its four empty fields
    klavesy Return Return # complaints "no", the number of sheets empty
    klavesy Left Return   # the portable ballot box: "byla"
    klavesy Return        # "Pokračovat"
    for n in 850 600 598 590; do radek "$n"; done
    klavesy Return
    for n in 300 200 0 90; do radek "$n"; done
    klavesy Return
    radek 7
    radek 5
    radek "Marie Dvorakova"
    for j in "Jan Kral" "Eva Mala" "Petr Velky" "Ivana Nova"; do radek "$j"; done
    radek "Jan Kral"
    klavesy Return
}

# The commission's job in a running Velorin, on either build: $1 "wine" or "linux", $2 the PDF path as the program
# sees it, $3 a prefix of the screenshots' names (empty: none).
prace() {
    local system=$1 pdf=$2 s=$3 w
    krok="$system: hlavní okno"
    okno "pořízení dat okrskovými volebními komisemi" 180
    sleep 2
    [ -n "$s" ] && snimek "${s}hlavni_okno_datum" >/dev/null
    klavesy Return # the date and time shown at the start: "OK"
    sleep 1
    [ -n "$s" ] && snimek "${s}hlavni_okno" >/dev/null
    krok="$system: vstup dat"
    xdotool windowfocus --sync "$w" 2>/dev/null
    klavesy F2
    okno "^Vstup dat za okrsek - " 60
    [ -n "$s" ] && snimek "${s}vstup_dat_strana1" >/dev/null
    napis_zaznam
    [ -n "$s" ] && snimek "${s}vstup_dat_strana4" >/dev/null
    klavesy Return # "Uložit"
    krok="$system: kontroly"
    okno "^Náhled tisku$" 60
    [ -n "$s" ] && snimek "${s}protokol_kontrol" >/dev/null
    klavesy Escape
    zmizi "$w"
    krok="$system: export"
    okno "^Vstup dat za okrsek$" 30 # "Chcete pokračovat exportem dat a tiskem zápisu?"
    klavesy Return                      # "Ano"
    zmizi "$w"
    okno "^Export dat a tisk zápisu$" 30
    klavesy Return
    zmizi "$w"
    okno "^Export dat$" 30
    [ -n "$s" ] && snimek "${s}export_zarizeni" >/dev/null
    # The program's "Export" folder is the only device here. The list has the focus; Tab goes to "Znovu načíst
    # zařízení", another Tab to "Uložit".
    klavesy Tab Tab Return
    # The information about the export comes over the device dialog, which closes after it.
    okno "^Export dat a tisk zápisu$" 30
    [ -n "$s" ] && snimek "${s}export_proveden" >/dev/null
    klavesy Return
    zmizi "$w"
    krok="$system: tisk zápisu"
    okno "^Tisk zápisu$" 30
    klavesy Return Return # the number of copies ("2" stands): Enter in the field goes to "OK", Enter on it closes
    zmizi "$w"
    # A print the printer refused is told in a message "Tisk" before the preview (under Wine the Windows spooler
    # may refuse the job of its printer mapped from CUPS).
    okno "^(Tisk|Náhled tisku)$" 60
    if [ "$(xdotool getwindowname "$w")" = Tisk ]; then
        echo "$system: hlášení tisku před náhledem"
        [ -n "$s" ] && snimek "${s}tisk_hlaseni" >/dev/null
        klavesy Return
        zmizi "$w"
        okno "^Náhled tisku$" 60
    fi
    sleep 1
    [ -n "$s" ] && snimek "${s}nahled_zapisu" >/dev/null
    krok="$system: zápis do PDF"
    # "Uložit PDF" in the preview's tool bar (the window is 900 pixels wide; the button sits left of the
    # printer set-up button).
    xdotool mousemove --window "$w" 580 17 click 1
    okno "^Uložit jako PDF$" 30
    klavesy End shift+Home
    pis "$pdf"
    klavesy Return
}

cekej_soubor() {
    local konec=$((SECONDS + ${2:-30}))
    while [ ! -s "$1" ] && [ $SECONDS -lt $konec ]; do sleep 0.5; done
    [ -s "$1" ]
}

# ================= 1. The kits =================
krok="nastavení testu"
digest=$(printf '%s' e2eTAJNE12345 | sha256sum | cut -d' ' -f1)
printf '[Nastaveni]\nKlicSeznamu=E2eSeznamKlic16x\nKlicArchivu=E2eArchivKlic16x\nKlicSadyOkrsku=E2eOkrskyKlic16x\nKlicSadyPM=E2ePrebirKlic16xx\nHesloPredpona=e2e\nHesloPripona=12345\nInstalacniHeslo=%s\nKontaktniAdresa=x\n' \
    "$digest" >"$tmp/nastaveni.ini"

krok="sada pro Windows"
"$zdroj/baleni/vytvor_sadu.sh" windows "$wbuild" "$lbuild" "$prefix" "$tmp/Sada" "$tmp/nastaveni.ini" --demo \
    --archiv "$tmp/sada.zip" >"$tmp/sada.log" 2>&1 || selhal "$(cat "$tmp/sada.log")"
velikost_zip=$(stat -c %s "$tmp/sada.zip")
echo "Sada pro Windows: $(du -h --apparent-size "$tmp/sada.zip" | cut -f1) ($velikost_zip B)"

krok="sada pro Linux"
"$lbuild/tools/sada/velorin-sada" --demo "$tmp/linux-sada" --nastaveni "$tmp/nastaveni.ini" \
    --program "$lbuild/src/shell/Velorin" --instalator "$lbuild/src/installer/Velorinst" >"$tmp/lsada.log" 2>&1 ||
    selhal "$(cat "$tmp/lsada.log")"

# ================= 2. Printer, Wine prefix =================
krok="tiskárna"
cups=$("$zdroj/tests/e2e/soukroma_tiskarna.sh" start "$tmp/cups") || selhal "soukromý CUPS se nespustil"
cupsd_bezi=1
export CUPS_SERVER=${cups##*$'\n'}
domov=$tmp/domov
# Wine links the prefix's Desktop to the home's "Desktop" folder, or to the home itself when there is none: the
# folder is made, as every desktop has it, so that the installer's desktop link lies where a person looks for it.
mkdir -p "$domov/run" "$domov/Desktop"
chmod 700 "$domov/run"
export HOME=$domov XDG_RUNTIME_DIR=$domov/run XDG_DATA_HOME=$domov/.local/share XDG_CONFIG_HOME=$domov/.config
unset VELORIN_NASTAVENI

krok="prefix Wine"
"$zdroj/baleni/wine_prefix.sh" "$WINEPREFIX" || selhal "wine_prefix.sh"
# A caret that does not blink lets the test see when the screen has settled (klid).
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1 ||
    selhal "CursorBlinkRate"
tiskarny=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Print\Printers' 2>/dev/null | tr -d '\r')
echo "Tiskárny ve Wine: $(echo "$tiskarny" | grep -o 'Printers\\.*' | tr '\n' ' ')"
c=$WINEPREFIX/drive_c
unzip -q "$tmp/sada.zip" -d "$c/Sada-zip" || selhal "unzip"
sada_win=$(find "$c/Sada-zip" -maxdepth 2 -iname Velorinst.exe -printf '%h\n' | head -1)
[ -n "$sada_win" ] || selhal "v archivu sady není Velorinst.exe"

# ================= 3. The wizard by keys =================
krok="průvodce instalací"
(cd "$sada_win" && exec faketime "$datum" wine Velorinst.exe >"$tmp/velorinst.log" 2>&1) &
velorinst_pid=$!
okno "Veroz do Senátu Parlamentu ČR" 180
sleep 2
snimek "wine_pruvodce_1" >/dev/null
# "Pokračovat" (the root C:\Veroz), the round, municipality, precinct, "Instalovat", "Konec instalace".
klavesy Return
klid
snimek "wine_pruvodce_2" >/dev/null
klavesy Return
klid
pis 999999
klavesy Return
klid
pis 999
klid
snimek "wine_pruvodce_3" >/dev/null
klavesy Return Return
for i in $(seq 1 40); do
    kill -0 "$velorinst_pid" 2>/dev/null || break
    [ "$i" -eq 3 ] && snimek "wine_pruvodce_4" >/dev/null
    w=$(xdotool search --onlyvisible --name "Veroz do Senátu|Velorinst|Instalace" 2>/dev/null | sort -n | tail -1)
    [ -n "$w" ] && xdotool windowfocus "$w" 2>/dev/null
    klavesy Return
    sleep 1.5
done
kill -0 "$velorinst_pid" 2>/dev/null && selhal "instalátor neskončil: $(cat "$tmp/velorinst.log")"
wait "$velorinst_pid" || selhal "instalátor skončil chybou: $(cat "$tmp/velorinst.log")"

krok="instalace v C:\\Veroz"
program=$c/Veroz/Velorin.K1
for f in Velorin.exe Data/00999.05/STANICE.RCD Data/00999.05/HLASO.RCD; do
    [ -e "$program/$f" ] || selhal "chybí C:\\Veroz\\Velorin.K1\\$f"
done

krok="zástupci .lnk"
lnk_plocha=$(find "$c/users" "$domov" -iname 'Velor-Grp K1 00999.05.lnk' -ipath '*Desktop*' 2>/dev/null | head -1)
lnk_nabidka=$(find "$c/users" -iname '*.lnk' -ipath '*Start Menu/Programs/Zozuz2024/*' 2>/dev/null)
[ -n "$lnk_plocha" ] || selhal "na ploše není Velor-Grp K1 00999.05.lnk: $(find "$c/users" "$domov" -iname '*.lnk')"
[ -n "$lnk_nabidka" ] || selhal "v nabídce Start není skupina Zozuz2024: $(find "$c/users" -iname '*.lnk')"
echo "Zástupci: $lnk_plocha; nabídka Start: $(echo "$lnk_nabidka" | xargs -d '\n' -n1 basename | tr '\n' ' ')"

# ================= 4. Velorin from the desktop link =================
krok="Velorin.exe ze zástupce"
start_s=$(date +%s.%N)
(exec faketime "$datum" wine start /wait /unix "$lnk_plocha" >"$tmp/velorin.log" 2>&1) &
cekej_okno "pořízení dat okrskovými volebními komisemi" 180 >/dev/null || selhal "hlavní okno Velorin.exe nepřišlo"
echo "Start Velorin.exe po hlavní okno: $(echo "$(date +%s.%N) - $start_s" | bc) s"
prace wine 'Z:'"$(echo "$tmp/zapis-wine.pdf" | tr / '\\')" "wine_"
cekej_soubor "$tmp/zapis-wine.pdf" || selhal "PDF zápisu nevzniklo"
pdftoppm -r 80 -png -f 1 -l 1 "$tmp/zapis-wine.pdf" "$snimky/wine_zapis_T5" || selhal "pdftoppm"
WINEPREFIX=$tmp/wp wineserver -k

# ================= 5. The same keys on Linux =================
krok="Linux: dávková instalace"
(cd "$tmp/linux-sada" && QT_QPA_PLATFORM=offscreen faketime "$datum" ./Velorinst --davka --koren "$tmp/linux" \
    --obec 999999 --okrsek 999 >"$tmp/lvelorinst.log" 2>&1) || selhal "$(cat "$tmp/lvelorinst.log")"
lprogram=$tmp/linux/Velorin.K1
(cd "$lprogram" && QT_QPA_PLATFORM=xcb exec faketime "$datum" ./Velorin 00999.05 >"$tmp/lvelorin.log" 2>&1) &
linux_pid=$!
prace linux "$tmp/zapis-linux.pdf" ""
cekej_soubor "$tmp/zapis-linux.pdf" || selhal "PDF zápisu (Linux) nevzniklo"
kill "$linux_pid" 2>/dev/null
linux_pid=""

krok="porovnání souborů"
w=$program/Data/00999.05
l=$lprogram/Data/00999.05
chyby=0
# The archive and the station record are enciphered or carry fields written by the programs: they are read back
# with the settings of the kits.
export VELORIN_NASTAVENI=$tmp/nastaveni.ini
# The records the commission typed, and the lists the installation wrote: the same bytes.
for f in HLASO.RCD KOMISE.RCD OKRSKY.RCD OBVODY.RCD KANDIDAT.RCD; do
    if cmp -s "$w/$f" "$l/$f"; then echo "shodné bajty: $f"; else echo "LIŠÍ SE: $f"; chyby=1; fi
done
# Fields that differ by right are named; everything else of a record read back must be equal. $1 the velorin-nastroj
# command, $2 and $3 the files of the two builds, $4 the fields (an extended regular expression).
porovnej_obsah() {
    local prikaz=$1 wsoubor=$2 lsoubor=$3 pole=$4 s
    for s in wine linux; do
        local soubor=$wsoubor
        [ $s = linux ] && soubor=$lsoubor
        "$lnastroj" "$prikaz" "$soubor" >"$tmp/obsah-$s.txt" 2>&1 ||
            selhal "velorin-nastroj $prikaz $soubor: $(cat "$tmp/obsah-$s.txt")"
        grep -Ev "^ *\"($pole)\":" "$tmp/obsah-$s.txt" >"$tmp/obsah-$s-bez.txt"
    done
    echo "$(basename "$wsoubor"): pole, která se liší právem: $(grep -Eo "\"($pole)\": [^,]*" "$tmp/obsah-wine.txt" | grep -v Radek |
        tr '\n' ' ')(Wine) / $(grep -Eo "\"($pole)\": [^,]*" "$tmp/obsah-linux.txt" | grep -v Radek | tr '\n' ' ')(Linux)"
    if diff "$tmp/obsah-wine-bez.txt" "$tmp/obsah-linux-bez.txt" >"$tmp/obsah.diff"; then
        echo "shodný obsah: $(basename "$wsoubor") ($(wc -l <"$tmp/obsah-wine-bez.txt") řádků kromě $pole)"
    else
        echo "LIŠÍ SE obsah $(basename "$wsoubor"):"
        cat "$tmp/obsah.diff"
        chyby=1
    fi
}
# STANICE.RCD carries the system's version code: "18" from Windows 10, "99" from Linux.
porovnej_obsah zaznamy "$w/STANICE.RCD" "$l/STANICE.RCD" 'VerzeWindows'
# The archive: the line as the collection point reads it. Cas (the moment of the save), Nahodne (drawn from a seed
# taken from the clock), KontrSoucet2 (over those), VerzeWindows and Radek (the whole line, which holds them)
# differ by right; Datum is the fake date on both. Enciphered, its bytes differ from the first changed one on.
jmeno=OS999999.00999
for s in "$program/Export/$jmeno" "$lprogram/Export/$jmeno"; do [ -s "$s" ] || selhal "chybí export $s"; done
cmp -s "$program/Export/$jmeno" "$w/$jmeno" || { echo "LIŠÍ SE export od souboru O (Windows)"; chyby=1; }
cmp -s "$lprogram/Export/$jmeno" "$l/$jmeno" || { echo "LIŠÍ SE export od souboru O (Linux)"; chyby=1; }
porovnej_obsah archiv-cti "$program/Export/$jmeno" "$lprogram/Export/$jmeno" 'Cas|Nahodne|KontrSoucet2|VerzeWindows|Radek'
grep -q '"Datum": "20250120"' "$tmp/obsah-wine.txt" || { echo "LIŠÍ SE datum archivu od falešného data"; chyby=1; }

krok="velorin-nastroj.exe proti velorin-nastroj"
wnastroj() {
    WINEPATH="Z:${prefix//\//\\}\\bin;Z:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)" | tr / '\\');Z:$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)" | tr / '\\')" \
        VELORIN_NASTAVENI="Z:$(echo "$VELORIN_NASTAVENI" | tr / '\\')" \
        QT_PLUGIN_PATH=$prefix/plugins QT_QPA_PLATFORM=offscreen wine "$nastroj_exe" "$@" 2>&1 | tr -d '\r'
    return "${PIPESTATUS[0]}"
}
for prikaz in "zaznamy $w/STANICE.RCD" "zaznamy $w/HLASO.RCD" "zaznamy $w/KOMISE.RCD" "archiv-cti $w/$jmeno" \
    "kontrola $w"; do
    set -- $prikaz
    wnastroj "$1" "$2" >"$tmp/nastroj-wine.txt"
    wkod=$?
    "$lnastroj" "$1" "$2" >"$tmp/nastroj-linux.txt" 2>&1
    lkod=$?
    if [ $wkod -ne 0 ] || [ $lkod -ne 0 ] || [ ! -s "$tmp/nastroj-linux.txt" ]; then
        echo "SELHAL velorin-nastroj $1 $(basename "$2"): stav $wkod (Windows), $lkod (Linux)"
        head -5 "$tmp/nastroj-wine.txt" "$tmp/nastroj-linux.txt"
        chyby=1
    elif diff "$tmp/nastroj-wine.txt" "$tmp/nastroj-linux.txt" >"$tmp/nastroj.diff"; then
        echo "shodný výstup: velorin-nastroj $1 $(basename "$2") ($(wc -l <"$tmp/nastroj-linux.txt") řádků)"
    else
        echo "LIŠÍ SE výstup velorin-nastroj $1 $(basename "$2"):"
        head -20 "$tmp/nastroj.diff"
        chyby=1
    fi
done
WINEPREFIX=$tmp/wp wineserver -k

[ "$chyby" -eq 0 ] || selhal "výsledky se liší (výše)"
echo "Snímky: $snimky"
echo "HOTOVO"
