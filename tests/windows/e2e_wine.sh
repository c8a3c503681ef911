#!/usr/bin/env bash
# e2e_wine.sh BUILD_WINDOWS BUILD_LINUX PREFIX VELORIN.exe VELORINST.exe NASTROJ.exe
#
# End-to-end test of the Windows build under Wine and Xvfb, driven with key presses (xdotool) as a person drives it:
#  1. the Windows demonstration kit made as one zip (baleni/vytvor_sadu.sh windows) and unpacked on drive C:;
#  2. a Wine prefix and an X server of the test's own, a private CUPS printer (the installer wants one);
#  3. Velorinst.exe's wizard by keys into C:\Veroz, the shell links on the desktop and in the Start menu group
#     "Zozuz2024", Velorin.exe started from the desktop link;
#  4. in Velorin: the record typed (the commission's names with Czech letters), saved, checked, exported to the
#     program's folder, T/5 saved as PDF under the name the program proposes;
#  5. the same keys given to the Linux programs (the Linux kit installed by the batch mode), and compared:
#     the record files byte for byte (STANICE.RCD apart from its Windows version code); the exported archive
#     byte for byte after the fields that differ by right (the time of the save, the random number seeded from
#     it, the system's version code and the checksum over them) of the Windows line were put into the Linux
#     line and that line enciphered again; the text of the two PDFs with the print times and the checksum
#     normalised; velorin-nastroj.exe and the Linux velorin-nastroj on the same precinct folder;
#  6. screenshots into BUILD_WINDOWS/snimky: the wizard, the main window, the data-entry window, T/5 rendered.
# Every window is expected by its title in its turn and answered by its own key: a window the test does not
# expect fails it, named by its title, with a screenshot beside the log. The focus is where the programs put it:
# no window is activated by the test and the mouse is not used (no window manager runs; the pointer rests in
# the middle of the screen, where the programs centre their windows, so that X hands the keys to the program).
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
for n in wine wineserver xvfb-run xdotool faketime zip unzip scrot pdftoppm pdfinfo pdftotext iconv python3; do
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
# Czech letters typed by keys: Wine makes the character of a key from X's keyboard mapping in the locale's
# character set, so the locale is UTF-8 (C.UTF-8 is in every glibc) and Xlib converts key symbols to UTF-8 too.
export LC_ALL=C.UTF-8 _XKB_CHARSET=UTF-8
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
    ukonci_linux
    [ -n "$cupsd_bezi" ] && "$zdroj/tests/e2e/soukroma_tiskarna.sh" stop "$tmp/cups" >/dev/null 2>&1
    if [ "$kod" -eq 0 ]; then
        rm -rf "$tmp"
    else
        echo "Soubory testu ponechány v $tmp" >&2
    fi
    exit "$kod"
}
linux_pid=""
# The Linux Velorin runs under faketime, which waits for it: both are ended.
ukonci_linux() {
    if [ -n "$linux_pid" ]; then
        kill $(pgrep -P "$linux_pid") "$linux_pid" 2>/dev/null
        wait "$linux_pid" 2>/dev/null
    fi
    linux_pid=""
}
trap uklid EXIT
trap 'exit 130' INT TERM

selhal() {
    echo "SELHALO v kroku „$krok“: $*" >&2
    snimek "chyba" >/dev/null 2>&1 || true
    exit 1
}

# ---- X helpers ----
# The windows the test expects to be open now (X window ids, blank-separated): the ones it waited for and has not
# seen close. Any other visible window with a title is unexpected.
znama=" "

# Every visible window with a title, one "id<TAB>title" a line.
viditelna_okna() {
    local id nazev
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        nazev=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        [ -n "$nazev" ] && printf '%s\t%s\n' "$id" "$nazev"
    done
}
# Fails on the first visible window that is not among the expected ones, naming its title; the screen goes beside
# the log as a picture (the window's text is there).
hlidej() {
    local id nazev
    while IFS=$'\t' read -r id nazev; do
        [[ $znama == *" $id "* ]] && continue
        snimek "neocekavane_okno" >/dev/null
        selhal "neočekávané okno „$nazev“ (snímek: $snimky/neocekavane_okno.png)"
    done < <(viditelna_okna)
}
# Waits up to $2 seconds for a new window titled as $1 (an extended regular expression, matched against the
# whole title); its id goes into the caller's variable w, and it is expected from then on. A new window of
# another title fails the test at once, unless it came together with the awaited one (the main window and the
# dialog it shows a second later): the next wait or key finds it. Not to be called in a command substitution: a
# failure there would end only the subshell.
okno() {
    local titulek=$1 limit=${2:-60} konec id nazev nove jine
    konec=$((SECONDS + limit))
    while [ $SECONDS -lt $konec ]; do
        jine=""
        nove=$(viditelna_okna)
        while IFS=$'\t' read -r id nazev; do
            [ -z "$id" ] && continue
            [[ $znama == *" $id "* ]] && continue
            if [[ $nazev =~ ^($titulek)$ ]]; then
                w=$id
                znama+="$id "
                sleep 0.7 # the window lays itself out and takes the focus the program gives it
                return 0
            fi
            [ -z "$jine" ] && jine=$nazev
        done <<<"$nove"
        if [ -n "$jine" ]; then
            snimek "neocekavane_okno" >/dev/null
            selhal "místo okna „$titulek“ přišlo okno „$jine“ (snímek: $snimky/neocekavane_okno.png)"
        fi
        sleep 0.3
    done
    selhal "okno „$titulek“ se neobjevilo do $limit s"
}
# Waits until the window has gone (the keys given to it took effect); it is no longer expected.
zmizi() {
    local konec=$((SECONDS + ${2:-30})) stav
    while [ $SECONDS -lt $konec ]; do
        stav=$(xwininfo -id "$1" 2>/dev/null)
        if [[ $stav != *IsViewable* ]]; then
            znama=${znama/ $1 / }
            return 0
        fi
        sleep 0.3
    done
    selhal "okno „$(xdotool getwindowname "$1" 2>/dev/null)“ nezmizelo"
}
# Keys to whichever window has the focus; before each, no unexpected window may have come up.
klavesy() {
    local k
    for k in "$@"; do
        hlidej
        xdotool key --delay 80 "$k" || selhal "xdotool key $k"
        sleep 0.5
    done
}
# Text typed by keys. ASCII as it stands; every other character as its own key symbol (xdotool binds it to a
# spare key code for the press and unbinds it after the delay). Wine makes the character of a key only when
# the program takes the key message, from the mapping as it is then: the delay keeps the binding until the
# program has had it, so that the next character's binding does not stand in for it. A key symbol outside
# Latin-1 is bound as it is: X does not know its case and gives the key that one symbol; a key bound to a Latin-1
# letter has the small and the capital letter, so a capital comes from its small letter with Shift.
pis() {
    local text=$1 i c male ascii=""
    hlidej
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $c == [[:ascii:]] ]]; then
            ascii+=$c
            continue
        fi
        if [ -n "$ascii" ]; then
            xdotool type --delay 60 "$ascii" || selhal "xdotool type"
            ascii=""
        fi
        male=${c,,}
        if [ "$c" != "$male" ] && [ "$(printf '%d' "'$c")" -lt 256 ]; then
            xdotool key --delay 1000 "shift+$(printf 'U%04X' "'$male")" || selhal "xdotool key $c"
        else
            xdotool key --delay 1000 "$(printf 'U%04X' "'$c")" || selhal "xdotool key $c"
        fi
    done
    if [ -n "$ascii" ]; then
        xdotool type --delay 60 "$ascii" || selhal "xdotool type"
    fi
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
# No key repeats: pis holds a key for a second, which a person does not, and the X server would repeat it.
bez_opakovani_klaves() {
    python3 -c 'import ctypes
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XAutoRepeatOff.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
assert d, "no display"
x.XAutoRepeatOff(d)
x.XCloseDisplay(d)'
}

# ---- The record typed in the data-entry window (the values of the Linux end-to-end test) ----
# Section III: the recorder and the present members with the Czech letters of Windows-1250, capitals and small
# ones, inside Latin-1 and outside it; the member charged with the hand-over is one of them.
zapisovatel="Šťastná Žofie"
clenove=("Čech Ondřej" "Ďurišová Ilona" "Úlehla Řehoř" "Kůrková Věňka")
predavajici="Čech Ondřej"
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
    radek "$zapisovatel"
    for j in "${clenove[@]}"; do radek "$j"; done
    radek "$predavajici"
    klavesy Return
}

# The commission's job in a running Velorin, on either build: $1 "wine" or "linux", $2 a prefix of the
# screenshots' names (empty: none), $3 the PDF the program is to write, as this host sees it. Every window in its
# turn, each answered by its key.
prace() {
    local system=$1 s=$2 hlavni w
    krok="$system: hlavní okno"
    okno "Veroz do Senátu Parlamentu ČR - pořízení dat okrskovými volebními komisemi" 180
    hlavni=$w
    # The date and time are shown a second after the start: "OK".
    okno "Informace" 30
    [ -n "$s" ] && snimek "${s}hlavni_okno_datum" >/dev/null
    klavesy Return
    zmizi "$w"
    [ -n "$s" ] && snimek "${s}hlavni_okno" >/dev/null
    krok="$system: vstup dat"
    klavesy F2 # "Pořízení a oprava dat"
    okno "Vstup dat za okrsek - Veroz do Senátu Parlamentu ČR - pořízení dat okrskovými volebními komisemi" 60
    local vstup=$w
    [ -n "$s" ] && snimek "${s}vstup_dat_strana1" >/dev/null
    napis_zaznam
    [ -n "$s" ] && snimek "${s}vstup_dat_strana4" >/dev/null
    klavesy Return # "Uložit"
    krok="$system: kontroly"
    # The save runs the checks; the control protocol comes in the preview, the commission closes it.
    okno "Náhled tisku" 60
    [ -n "$s" ] && snimek "${s}protokol_kontrol" >/dev/null
    klavesy Escape
    zmizi "$w"
    krok="$system: export"
    okno "Vstup dat za okrsek" 30 # "Chcete pokračovat exportem dat a tiskem zápisu?"
    klavesy Return                # "Ano"
    zmizi "$w"
    okno "Export dat a tisk zápisu" 30 # "TISK ZÁPISU I EXPORT DAT POVOLEN."
    klavesy Return
    zmizi "$w"
    okno "Export dat" 30
    local zarizeni=$w
    [ -n "$s" ] && snimek "${s}export_zarizeni" >/dev/null
    # The program's "Export" folder is the only device here. The list has the focus; Tab goes to "Znovu načíst
    # zařízení", another Tab to "Uložit".
    klavesy Tab Tab Return
    # The information about the export comes over the device dialog, which closes after it.
    okno "Export dat a tisk zápisu" 30 # "Export dat na pevný disk proveden."
    [ -n "$s" ] && snimek "${s}export_proveden" >/dev/null
    klavesy Return
    zmizi "$w"
    zmizi "$zarizeni"
    krok="$system: tisk zápisu"
    okno "Tisk zápisu" 30
    klavesy Return Return # the number of copies ("2" stands): Enter in the field goes to "OK", Enter on it closes
    zmizi "$w"
    # The two copies go to the printer, then the record comes in the preview.
    okno "Náhled tisku" 60
    local nahled=$w
    sleep 1
    [ -n "$s" ] && snimek "${s}nahled_zapisu" >/dev/null
    krok="$system: zápis do PDF"
    # "Uložit PDF" by Tab from the zoom list, which has the focus: past the page buttons that a record of two
    # pages enables ("Následující strana", "Poslední strana") and "Nastavení tiskárny"; Space presses it.
    klavesy Tab Tab Tab Tab space
    okno "Uložit jako PDF" 30
    # The name the program proposes (the job title "SET5.pdf", in the user's home folder) is taken as it is.
    klavesy Return
    zmizi "$w"
    cekej_soubor "$3" || selhal "PDF zápisu nevzniklo ($3)"
    klavesy Escape # the preview closed, the main window stays
    zmizi "$nahled"
    zmizi "$vstup"
    hlidej
}

cekej_soubor() {
    local konec=$((SECONDS + ${2:-30}))
    while [ ! -s "$1" ] && [ $SECONDS -lt $konec ]; do sleep 0.5; done
    [ -s "$1" ]
}

# ================= 1. The kits =================
krok="nastavení testu"
bez_opakovani_klaves || selhal "opakování kláves nelze vypnout"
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
# The user's home folder on Windows, where the PDF dialog starts.
profil=$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')
profil=$(winepath -u "$profil" 2>/dev/null) || selhal "složka uživatele ve Wine: $profil"
c=$WINEPREFIX/drive_c
unzip -q "$tmp/sada.zip" -d "$c/Sada-zip" || selhal "unzip"
sada_win=$(find "$c/Sada-zip" -maxdepth 2 -iname Velorinst.exe -printf '%h\n' | head -1)
[ -n "$sada_win" ] || selhal "v archivu sady není Velorinst.exe"
# No program has a window yet: whatever is visible now is not the programs'.
hlidej

# ================= 3. The wizard by keys =================
krok="průvodce instalací"
(cd "$sada_win" && exec faketime "$datum" wine Velorinst.exe >"$tmp/velorinst.log" 2>&1) &
velorinst_pid=$!
okno "Veroz do Senátu Parlamentu ČR" 180
pruvodce=$w
sleep 2
snimek "wine_pruvodce_1" >/dev/null
# "Pokračovat" (the root C:\Veroz), the round, municipality, precinct, "Instalovat".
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
klavesy Return Return # leaving the precinct shows "Instalovat" with the focus; Enter on it installs
krok="konec instalace"
# The installation prints its protocol to the printer and says "Konec instalace" in a box of the installer's
# title; its OK ends the installer.
okno "Veroz do Senátu Parlamentu ČR" 180
snimek "wine_pruvodce_4" >/dev/null
klavesy Return
zmizi "$w"
for _ in $(seq 1 60); do
    kill -0 "$velorinst_pid" 2>/dev/null || break
    hlidej
    sleep 1
done
kill -0 "$velorinst_pid" 2>/dev/null && selhal "instalátor neskončil po „Konec instalace“: $(cat "$tmp/velorinst.log")"
wait "$velorinst_pid" || selhal "instalátor skončil chybou: $(cat "$tmp/velorinst.log")"
zmizi "$pruvodce"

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
pdf_wine=$profil/SET5.pdf
prace wine "wine_" "$pdf_wine"
echo "Velorin.exe od startu po PDF zápisu: $(echo "$(date +%s.%N) - $start_s" | bc) s"
pdftoppm -r 80 -png -f 1 -l 1 "$pdf_wine" "$snimky/wine_zapis_T5" || selhal "pdftoppm"
WINEPREFIX=$tmp/wp wineserver -k
sleep 1
znama=" "
hlidej

# ================= 5. The same keys on Linux =================
krok="Linux: dávková instalace"
(cd "$tmp/linux-sada" && QT_QPA_PLATFORM=offscreen faketime "$datum" ./Velorinst --davka --koren "$tmp/linux" \
    --obec 999999 --okrsek 999 >"$tmp/lvelorinst.log" 2>&1) || selhal "$(cat "$tmp/lvelorinst.log")"
lprogram=$tmp/linux/Velorin.K1
(cd "$lprogram" && QT_QPA_PLATFORM=xcb exec faketime "$datum" ./Velorin 00999.05 >"$tmp/lvelorin.log" 2>&1) &
linux_pid=$!
pdf_linux=$domov/SET5.pdf
prace linux "" "$pdf_linux"
ukonci_linux

krok="porovnání souborů"
w=$program/Data/00999.05
l=$lprogram/Data/00999.05
chyby=0
# The archive is enciphered with the kits' archive key, read from their settings.
export VELORIN_NASTAVENI=$tmp/nastaveni.ini
# The records the commission typed, and the lists the installation wrote: the same bytes.
for f in HLASO.RCD KOMISE.RCD OKRSKY.RCD OBVODY.RCD KANDIDAT.RCD; do
    if cmp -s "$w/$f" "$l/$f"; then echo "shodné bajty: $f"; else echo "LIŠÍ SE: $f"; chyby=1; fi
done
# The names arrived letter for letter: each one as its Windows-1250 bytes in the records of both builds, and as
# the record files read back.
for s in "$w" "$l"; do
    for f in HLASO.RCD KOMISE.RCD; do
        "$lnastroj" zaznamy "$s/$f" >"$tmp/jmena-$f.json" 2>&1 || selhal "velorin-nastroj zaznamy $s/$f: $(cat "$tmp/jmena-$f.json")"
    done
    for j in "$zapisovatel" "${clenove[@]}"; do
        cp1250=$(printf '%s' "$j" | iconv -f UTF-8 -t CP1250) || selhal "iconv $j"
        if ! LC_ALL=C grep -qaF -- "$cp1250" "$s/HLASO.RCD" "$s/KOMISE.RCD" ||
            ! grep -qF -- "\"$j\"" "$tmp"/jmena-*.json; then
            echo "CHYBÍ jméno „$j“ v $s (přečteno: $(cat "$tmp"/jmena-*.json | grep -o '"[^"]*[^ -~"][^"]*"' | tr '\n' ' '))"
            chyby=1
        fi
    done
done
[ "$chyby" -eq 0 ] && echo "jména s diakritikou v obou sestaveních: $zapisovatel; ${clenove[*]}"

# Byte comparisons of the station record, the archive and the PDF text, each with the fields that differ by
# right named: python3 (of the project's dependencies) handles the bytes.
porovnej() { python3 - "$@" <<'PY'
import re, subprocess, sys

prikaz = sys.argv[1]

def chyba(text):
    print("LIŠÍ SE " + text)
    sys.exit(1)

if prikaz == "stanice":
    # STANICE.RCD, 276 bytes: everything equal but the two characters of VerzeWindows (String[2] at 268).
    w, l = (open(f, "rb").read() for f in sys.argv[2:4])
    if len(w) != 276 or len(l) != 276:
        chyba("STANICE.RCD: délka %d (Windows), %d (Linux) místo 276" % (len(w), len(l)))
    jine = [i for i in range(276) if w[i] != l[i] and i not in (269, 270)]
    if jine:
        chyba("STANICE.RCD na bajtech %s" % jine)
    if w[268:271] != b"\x0218" or l[268:271] != b"\x0299":
        chyba("STANICE.RCD: VerzeWindows %r (Windows), %r (Linux) místo '18' a '99'" % (w[268:271], l[268:271]))
    print("shodné bajty: STANICE.RCD kromě VerzeWindows (18 na Windows 10 pod Wine, 99 na Linuxu)")

elif prikaz == "archiv":
    # The archive line, 366 characters: (position 1-based, width) of the fields the commission's job fills
    # differently by right, and of those the checksum is made of.
    wsoubor, lsoubor, ven = sys.argv[2:5]
    w, l = (open(f, "rb").read() for f in (wsoubor, lsoubor))
    pole = {"KontrSoucet": (147, 9), "Datum": (206, 8), "Cas": (214, 6), "Rezerva": (220, 10),
            "VerzeWindows": (231, 2), "Nahodne": (316, 6), "KontrSoucet2": (334, 11)}
    def hodnota(radek, jmeno):
        p, s = pole[jmeno]
        return radek[p - 1:p - 1 + s].decode("cp1250")
    for system, radek, verze in (("Windows", w, "18"), ("Linux", l, "99")):
        if len(radek) != 366:
            chyba("archiv (%s): řádek má %d znaků místo 366" % (system, len(radek)))
        h = {j: hodnota(radek, j) for j in pole}
        if h["Datum"] != "20250120":
            chyba("archiv (%s): Datum %r místo falešného data 20250120" % (system, h["Datum"]))
        if not re.fullmatch(r"20[0-5][0-9][0-5][0-9]", h["Cas"]):
            chyba("archiv (%s): Cas %r není čas po 20:00 falešného data" % (system, h["Cas"]))
        if h["VerzeWindows"] != verze:
            chyba("archiv (%s): VerzeWindows %r místo %r" % (system, h["VerzeWindows"], verze))
        if not re.fullmatch(r" *[0-9]+", h["Nahodne"]) or int(h["Nahodne"]) > 999998:
            chyba("archiv (%s): Nahodne %r" % (system, h["Nahodne"]))
        soucet = (int(h["Datum"]) + int(h["KontrSoucet"]) + int(h["Cas"]) + round(float(h["Rezerva"]))
                  + int(h["Nahodne"]))
        if h["KontrSoucet2"] != ("%d" % soucet).rjust(11):
            chyba("archiv (%s): KontrSoucet2 %r, ze vzorce %d" % (system, h["KontrSoucet2"], soucet))
        print("archiv (%s): Cas %s, Nahodne %s, VerzeWindows %s, KontrSoucet2 %s podle vzorce"
              % (system, h["Cas"], h["Nahodne"].strip(), h["VerzeWindows"], h["KontrSoucet2"].strip()))
    # The Windows line's values put into the Linux line: then the two lines are the same bytes.
    spojeny = bytearray(l)
    for j in ("Cas", "Nahodne", "VerzeWindows", "KontrSoucet2"):
        p, s = pole[j]
        spojeny[p - 1:p - 1 + s] = w[p - 1:p - 1 + s]
    if bytes(spojeny) != w:
        rozdil = [i + 1 for i in range(366) if spojeny[i] != w[i]]
        chyba("archiv: řádky se liší na pozicích %s\n  Windows: %r\n  Linux:   %r" % (rozdil, w, l))
    open(ven, "wb").write(bytes(spojeny))
    print("shodné bajty: řádek archivu kromě Cas, Nahodne, VerzeWindows a KontrSoucet2")

elif prikaz == "pdf":
    # The text of the two PDFs: the print times and the checksum (printed from KontrSoucet2 as in the footer:
    # its 12 digits right-aligned, characters 3-4, 5-8 and 9-12) normalised, nothing else.
    texty = []
    for soubor, soucet in ((sys.argv[2], sys.argv[3]), (sys.argv[4], sys.argv[5])):
        t = subprocess.run(["pdftotext", "-layout", soubor, "-"], check=True, capture_output=True).stdout.decode()
        cislo = ("%d" % round(float(soucet))).rjust(12)
        tisteny = (cislo[2:4] + " " + cislo[4:8] + " " + cislo[8:12]).strip()
        for vzor, misto in ((re.escape(tisteny), "<KontrSoucet2>"),
                            (r"\b20:[0-5][0-9] hod\., 20\.01\.2025", "hh:mm hod., 20.01.2025"),
                            (r"\b20\.01\.2025 20:[0-5][0-9]:[0-5][0-9],[0-9]{3}", "20.01.2025 hh:mm:ss,zzz")):
            t, pocet = re.subn(vzor, misto, t)
            if pocet == 0:
                chyba("PDF %s: nenalezeno %s" % (soubor, vzor))
        texty.append(t)
    if texty[0] != texty[1]:
        import difflib
        chyba("text PDF zápisu:\n" + "".join(difflib.unified_diff(
            texty[0].splitlines(True), texty[1].splitlines(True), "Windows", "Linux")))
    # The names are printed spread over their field: looked for with the blanks between words as one.
    jednim = " ".join(texty[0].split())
    for jmeno in sys.argv[6:]:
        if jmeno not in jednim:
            chyba("PDF zápisu: chybí jméno „%s“" % jmeno)
    print("shodný text PDF zápisu (%d řádků) kromě časů tisku a kontrolního součtu" % texty[0].count("\n"))
PY
}

porovnej stanice "$w/STANICE.RCD" "$l/STANICE.RCD" || chyby=1

# The archive, exported byte for byte from the accepted file, deciphered with the project's tool; the Linux line
# with the Windows line's fields enciphered again with the same key must give the Windows file's bytes.
jmeno=OS999999.00999
for s in "$program/Export/$jmeno" "$lprogram/Export/$jmeno"; do [ -s "$s" ] || selhal "chybí export $s"; done
cmp -s "$program/Export/$jmeno" "$w/$jmeno" || { echo "LIŠÍ SE export od souboru O (Windows)"; chyby=1; }
cmp -s "$lprogram/Export/$jmeno" "$l/$jmeno" || { echo "LIŠÍ SE export od souboru O (Linux)"; chyby=1; }
for s in wine linux; do
    soubor=$program/Export/$jmeno
    [ $s = linux ] && soubor=$lprogram/Export/$jmeno
    "$lnastroj" kontejner-cti "$soubor" "$tmp/radek-$s" --klic KlicArchivu >"$tmp/radek-$s.log" 2>&1 ||
        selhal "velorin-nastroj kontejner-cti $soubor: $(cat "$tmp/radek-$s.log")"
done
if porovnej archiv "$tmp/radek-wine" "$tmp/radek-linux" "$tmp/radek-spojeny"; then
    # The Linux line as it stands enciphered again is the Linux file: the tool writes containers as the programs
    # do, and the comparison below compares the Windows build's container layers with them.
    for s in linux spojeny; do
        "$lnastroj" kontejner-zapis "$tmp/radek-$s" "$tmp/archiv-$s" --klic KlicArchivu >"$tmp/archiv-$s.log" 2>&1 ||
            selhal "velorin-nastroj kontejner-zapis: $(cat "$tmp/archiv-$s.log")"
    done
    if ! cmp -s "$tmp/archiv-linux" "$lprogram/Export/$jmeno"; then
        echo "LIŠÍ SE archiv zašifrovaný znovu od exportu Linuxu"
        chyby=1
    elif cmp -s "$tmp/archiv-spojeny" "$program/Export/$jmeno"; then
        echo "shodné bajty: archiv $jmeno (řádek Linuxu s poli Windows, zašifrovaný znovu, proti exportu Windows)"
    else
        echo "LIŠÍ SE archiv $jmeno: $(cmp "$tmp/archiv-spojeny" "$program/Export/$jmeno" 2>&1)"
        chyby=1
    fi
else
    chyby=1
fi

# The PDF of T/5: the name the program proposed, the same pages, the same text.
krok="porovnání PDF"
pdfinfo "$pdf_wine" >"$tmp/pdfinfo-wine.txt" 2>&1 || selhal "pdfinfo $pdf_wine"
pdfinfo "$pdf_linux" >"$tmp/pdfinfo-linux.txt" 2>&1 || selhal "pdfinfo $pdf_linux"
strany_wine=$(sed -n 's/^Pages: *//p' "$tmp/pdfinfo-wine.txt")
strany_linux=$(sed -n 's/^Pages: *//p' "$tmp/pdfinfo-linux.txt")
if [ "$strany_wine" != "$strany_linux" ]; then
    echo "LIŠÍ SE počet stran PDF: $strany_wine (Windows), $strany_linux (Linux)"
    chyby=1
fi
soucet_wine=$(cut -c 334-344 "$tmp/radek-wine")
soucet_linux=$(cut -c 334-344 "$tmp/radek-linux")
porovnej pdf "$pdf_wine" "$soucet_wine" "$pdf_linux" "$soucet_linux" "$zapisovatel" "${clenove[@]}" || chyby=1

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
