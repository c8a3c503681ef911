#!/usr/bin/env bash
# cisty_system.sh BUILD
# cisty_system.sh --jen-koren   only builds the root file system into the cache (or finds it there), so that it
#                               can be prepared while something else runs (./dev test starts it beside the build)
#
# Proves that a kit runs on a plain Debian desktop and says what such a desktop lacks: builds (once, then from the
# cache) a Debian root file system (bookworm; VELORIN_VYDANI=trixie or bullseye for Debian 13 or 11): minbase with
# the desktop packages of baleni/plocha.txt, which the Xfce, GNOME and KDE desktop tasks all install (checked when
# the root is built), and the cs_CZ.UTF-8 locale; not the kit's own base set. Makes the kit from the programs in
# BUILD as the archive a municipality downloads, copies it into the root as a FAT stick would (every mode lost)
# and inside it (chroot, a Czech session, a private Xvfb reached through its socket, the root's own CUPS):
#   - on Debian 11, the starter refuses with its own message and exit status 3, and nothing more is run;
#   - CUPS without a printer: the installation, started through the starter (sh instaluj.sh), is refused with
#     the installer's message and exit status 2; the starter has restored the modes and the kit's settings are
#     the owner's alone again;
#   - the Liberation fonts hidden: refused with a message that names the package fonts-liberation2;
#   - with a printer and the fonts, the batch mode installs the demonstration precinct, and every program and
#     library of the kit and of the installation finds all its libraries (a missing one fails with its name);
#   - the desktop entry lies in the session's desktop folder (~/Plocha), and the installed Velorin, started from
#     it, shows its main window;
#   - Velorinst without arguments shows its wizard window (or, in a build without the wizard, says so).
# Needs root (debootstrap, chroot, mounts) and the Debian registry. Exit 77 (skipped) without root or debootstrap.
# The root file system lies in /var/cache/velorin-koren/<release>-<hash of plocha.txt and the recipe>
# (VELORIN_KOREN_CACHE names another folder); each run works in a folder of its own under its /tmp and removes it.
set -euo pipefail

baleni=$(cd "$(dirname "$0")" && pwd)
jen_koren=0
if [ "${1:-}" = --jen-koren ]; then
    jen_koren=1
else
    build=$(realpath "${1:?Použití: baleni/cisty_system.sh BUILD | --jen-koren}")
fi
zacatek=$(date +%s)
[ "$(id -u)" -eq 0 ] || { echo "Přeskočeno: test čistého systému potřebuje práva roota."; exit 77; }
command -v debootstrap >/dev/null || { echo "Přeskočeno: chybí debootstrap (./dev deps)."; exit 77; }
for nastroj in Xvfb xwininfo cupsd patchelf; do
    command -v "$nastroj" >/dev/null || [ -x "/usr/sbin/$nastroj" ] || {
        echo "Chybí nástroj $nastroj (./dev deps)." >&2
        exit 1
    }
done

# ---- The root file system: minbase and a desktop's packages, cached by their list and this recipe ----
vydani=${VELORIN_VYDANI:-bookworm}
case $vydani in bookworm | trixie | bullseye) ;; *) echo "Neznámé vydání Debianu: $vydani" >&2; exit 2 ;; esac
cache=${VELORIN_KOREN_CACHE:-/var/cache/velorin-koren}
mkdir -p "$cache"
# The Debian registry apt already uses here: the first source that carries bookworm.
zrcadlo() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             { uri = ""; ok = 0
               for (i = 1; i <= NF; i++) {
                   if ($i ~ /^URIs:/) { split($i, a, /[ \t]+/); uri = a[2] }
                   if ($i ~ /^Suites:/ && $i ~ /[ \t]bookworm([ \t]|$)/) ok = 1
                   if ($i ~ /^Enabled:[ \t]*no/) ok = 0
               }
               if (ok && uri != "") { print uri; exit } }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && $3 == "bookworm" { print $2 }'
    done
}
# Debian 12 and 13: minbase, then (apt inside the root) the packages of plocha.txt, each checked against what the
# three desktop tasks all install on that release; the locales package with cs_CZ.UTF-8 generated, as Debian's
# installer leaves a Czech system. Debian 11 is only asked whether the starter refuses it: minbase alone.
postav_koren() { # target mirror log
    local cil=$1 mirror=$2 log=$3 kod=0
    debootstrap --variant=minbase "$vydani" "$cil" "$mirror" >"$log" 2>&1 || return 1
    [ "$vydani" = bullseye ] && return 0
    mount -t proc proc "$cil/proc"
    plocha_do_korene "$cil" "$log" || kod=1
    umount "$cil/proc" || umount -l "$cil/proc" || true
    return $kod
}
plocha_do_korene() { # target log
    local cil=$1 log=$2 uloha radek volba zvolen balicky=() spolecne
    # No service starts while the packages are installed: the root is not a running system.
    printf '#!/bin/sh\nexit 101\n' >"$cil/usr/sbin/policy-rc.d"
    chmod 0755 "$cil/usr/sbin/policy-rc.d"
    local apt=(chroot "$cil" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive
        LANG=C.UTF-8 apt-get -q)
    "${apt[@]}" update >>"$log" 2>&1 || return 1
    # What every desktop task installs: the packages each would add, met in all three, and what minbase has.
    spolecne="$cil/tmp/spolecne"
    chroot "$cil" dpkg-query -W -f='${Package}\n' >"$spolecne"
    for uloha in task-xfce-desktop task-gnome-desktop task-kde-desktop; do
        "${apt[@]}" -s install "$uloha" 2>>"$log" | awk '$1 == "Inst" { print $2 }' | sort -u >"$spolecne.$uloha"
    done
    comm -12 "$spolecne.task-xfce-desktop" "$spolecne.task-gnome-desktop" | comm -12 - "$spolecne.task-kde-desktop" \
        >>"$spolecne"
    [ -s "$spolecne.task-kde-desktop" ] || { echo "Úlohy pracovních prostředí nelze spočítat (apt-get -s)." >>"$log"; return 1; }
    while IFS= read -r radek; do
        zvolen=""
        IFS='|' read -r -a volby <<<"$radek"
        for volba in "${volby[@]}"; do
            volba=$(echo "$volba" | tr -d '[:space:]')
            grep -qxF "$volba" "$spolecne" && { zvolen=$volba; break; }
        done
        [ -n "$zvolen" ] || { echo "Balíček „$radek“ neinstalují všechny úlohy pracovních prostředí $vydani." >>"$log"; return 1; }
        balicky+=("$zvolen")
    done < <(sed -e 's/#.*//' "$baleni/plocha.txt" | grep -v '^[[:space:]]*$')
    echo "Balíčky pracovní plochy: ${balicky[*]} locales" >>"$log"
    "${apt[@]}" install -y --no-install-recommends "${balicky[@]}" locales >>"$log" 2>&1 || return 1
    sed -i -e 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' "$cil/etc/locale.gen"
    chroot "$cil" /usr/sbin/locale-gen >>"$log" 2>&1 || return 1
    "${apt[@]}" clean >>"$log" 2>&1
    rm -rf "$cil/var/lib/apt/lists/"* "$cil/usr/sbin/policy-rc.d" "$spolecne"*
}
if [ "$vydani" = bullseye ]; then
    otisk=$vydani-$(declare -f postav_koren | sha256sum | cut -c1-16)
else
    otisk=$vydani-$( (cat "$baleni/plocha.txt"; declare -f postav_koren plocha_do_korene) | sha256sum | cut -c1-16)
fi
koren="$cache/$otisk"
{
    flock 9
    if [ ! -f "$koren/.velorin-hotovo" ]; then
        mirror=$(zrcadlo | head -n 1)
        [ -n "$mirror" ] || { echo "V /etc/apt nebyl nalezen zdroj balíčků pro bookworm." >&2; exit 1; }
        echo "Vytvářím kořenový systém Debianu $vydani ($mirror) v $koren ..."
        rm -rf "$koren.tmp"
        postav_koren "$koren.tmp" "$mirror" "$cache/debootstrap-$otisk.log" || {
            tail -n 30 "$cache/debootstrap-$otisk.log" >&2
            exit 1
        }
        touch "$koren.tmp/.velorin-hotovo"
        rm -rf "$koren"
        mv "$koren.tmp" "$koren"
    fi
} 9>"$cache/.zamek"
pripraveno=$(date +%s)
if [ "$jen_koren" -eq 1 ]; then
    echo "Kořenový systém Debianu $vydani je připraven ($koren, $((pripraveno - zacatek)) s)."
    exit 0
fi

# ---- One run ----
prace=$(mktemp -d "$koren/tmp/velorin-test.XXXXXX")
uvnitr=${prace#"$koren"}
domov="$uvnitr/domov"
mkdir -p "$koren$domov"
pripojeno=()
pids=()
uklid() {
    local pid m
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    "$baleni/../tests/e2e/soukroma_tiskarna.sh" stop "$prace/cups" >/dev/null 2>&1 || true
    for ((i = ${#pripojeno[@]} - 1; i >= 0; i--)); do
        m=${pripojeno[$i]}
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    done
    rm -rf "$prace"
}
trap uklid EXIT
selhani() {
    echo "CHYBA: $*" >&2
    exit 1
}
pripoj() { # mount arguments..., target last
    mount "$@"
    pripojeno+=("${!#}")
}
# The work folder as a mount point of its own: inside the chroot the programs find its file system (and its
# free space) in the mount table, as on a real desktop.
pripoj --bind "$prace" "$prace"
pripoj -t proc proc "$koren/proc"
pripoj --bind /dev "$koren/dev"
mkdir -p /tmp/.X11-unix "$koren/tmp/.X11-unix"
chmod 1777 /tmp/.X11-unix
pripoj --bind /tmp/.X11-unix "$koren/tmp/.X11-unix"

# A private X server, whose socket reaches into the root file system.
Xvfb -displayfd 3 -nolisten tcp -ac -screen 0 1280x1024x24 3>"$prace/displej" >"$prace/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    [ -s "$prace/displej" ] && break
    sleep 0.1
done
displej=":$(head -n 1 "$prace/displej")"

# The root's own CUPS (its cupsd, backends and tools) with one printer that discards its jobs, started inside the
# root. Its configuration and socket lie in this run's folder, not in the root's /etc/cups and /run/cups: the
# cached root serves runs side by side, and the root shares the machine's network, whose port 631 belongs to the
# machine's CUPS.
spravce=(chroot "$koren" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8)
cups=""
if [ "$vydani" != bullseye ]; then
    cp "$baleni/../tests/e2e/soukroma_tiskarna.sh" "$prace/tiskarna.sh"
    cups=$("${spravce[@]}" /bin/bash "$uvnitr/tiskarna.sh" start "$uvnitr/cups" | tail -n 1)
    [ -S "$koren$cups" ] || selhani "CUPS v kořenovém systému se nespustil"
fi

# A command inside, as a clerk's session on a Czech desktop would run it. Started in the background as a simple
# command, its PID is the program's own (chroot, env and sh each replace themselves), so that it can be stopped.
sezeni=(/usr/bin/env -i HOME="$domov" PATH=/usr/bin:/bin LANG=cs_CZ.UTF-8 DISPLAY="$displej"
    CUPS_SERVER="$cups" XDG_RUNTIME_DIR="$domov/run")
v_korenu() { chroot "$koren" "${sezeni[@]}" "$@"; }
mkdir -p "$koren$domov/run"
chmod 700 "$koren$domov/run"

# Every ELF file under a folder (inside the root) finds all its libraries.
over_knihovny() {
    local slozka=$1 soubor chybi=()
    while IFS= read -r soubor; do
        head -c 4 "$koren$soubor" | grep -q 'ELF' || continue
        while IFS= read -r radek; do
            chybi+=("$(awk '{print $1}' <<<"$radek") (potřebná pro ${soubor#"$slozka/"})")
        done < <(v_korenu ldd "$soubor" 2>&1 | grep 'not found' || true)
    done < <(cd "$koren" && find ".$slozka" -type f | sed 's/^\.//')
    [ ${#chybi[@]} -eq 0 ] || selhani "chybějící knihovny v $slozka: ${chybi[*]}"
}

# The kit, as a municipality receives it, with test keys.
digest=$(printf '%s' 'cisTAJNE12345' | sha256sum | cut -d' ' -f1)
cat >"$prace/nastaveni.ini" <<INI
[Nastaveni]
KlicSeznamu=CistySeznam16xxx
KlicArchivu=CistyArchiv16xxx
KlicSadyOkrsku=CistyOkrsky16xxx
KlicSadyPM=CistyPrebir16xxx
HesloPredpona=cis
HesloPripona=12345
InstalacniHeslo=$digest
KontaktniAdresa=x
INI
"$baleni/vytvor_sadu.sh" linux "$build" "$prace/velorin-sada" "$prace/nastaveni.ini" --demo \
    --archiv "$prace/velorin-sada.tar.xz"
# Unpacked, then copied as through a FAT stick: no file keeps its execute bit, every file is readable by all.
mkdir -p "$prace/rozbaleno"
tar -C "$prace/rozbaleno" -xJf "$prace/velorin-sada.tar.xz"
cp -r --no-preserve=mode "$prace/rozbaleno/velorin-sada" "$koren$uvnitr/sada"
find "$koren$uvnitr/sada" -type f -exec chmod 0644 {} +
[ ! -x "$koren$uvnitr/sada/Velorinst" ] || selhani "kopie jako přes FAT měla ztratit práva"

if [ "$vydani" = bullseye ]; then
    # Debian 11: the starter says what is needed, with its own exit status, before any loader error.
    kod=0
    v_korenu /bin/sh "$uvnitr/sada/instaluj.sh" --davka --obec 999999 --okrsek 999 </dev/null \
        >"$prace/starter.log" 2>&1 || kod=$?
    cat "$prace/starter.log"
    [ "$kod" -eq 3 ] || selhani "spouštěč na Debianu 11 skončil kódem $kod místo 3"
    grep -q 'příliš starý' "$prace/starter.log" || selhani "spouštěč na Debianu 11 neřekl, co je potřeba"
    ! grep -q 'GLIBC_' "$prace/starter.log" || selhani "na Debianu 11 se ozval zavaděč programů"
    echo "Čistý systém ($vydani): spouštěč odmítl starý systém vlastní zprávou."
    exit 0
fi

# The session's Czech locale is really there (locales, generated when the root was built).
v_korenu locale -a | grep -qix 'cs_CZ.utf8' || selhani "v kořenovém systému chybí locale cs_CZ.UTF-8"

# The batch installation through the starter, which restores the modes; its output and exit status. The session
# inside runs as root, and the installer then installs only into a folder of root's own named by --koren.
instaluj() { # log
    local kod=0
    v_korenu /bin/sh "$uvnitr/sada/instaluj.sh" --davka --koren "$domov/Veroz" --obec 999999 --okrsek 999 \
        </dev/null >"$prace/$1" 2>&1 || kod=$?
    echo "$kod"
}
# An installation the installer must refuse: exit status 2 (error), the message, and nothing installed.
odmitnuti() { # log what message...
    local log=$1 co=$2 kod zprava
    shift 2
    kod=$(instaluj "$log")
    [ "$kod" -eq 2 ] || { cat "$prace/$log" >&2; selhani "$co: instalace skončila kódem $kod místo 2"; }
    for zprava in "$@"; do
        grep -qF "$zprava" "$prace/$log" || { cat "$prace/$log" >&2; selhani "$co: chybí zpráva „$zprava“"; }
    done
    [ ! -e "$koren$domov/Veroz/Velorin.K1" ] || selhani "$co: instalace přesto něco nainstalovala"
    echo "$co: instalace odmítnuta (kód 2): $(grep -v '^$' "$prace/$log" | tr '\n' ' ')"
}
fronty() { "${spravce[@]}" lpadmin -h "$cups" "$@"; }

# No printer: the root's CUPS runs, but knows no queue.
fronty -x Zkusebni
odmitnuti bez-tiskarny.log "Bez tiskárny" "Pro použití okrskového programu je potřeba mít instalovánu tiskárnu!!!"
[ -x "$koren$uvnitr/sada/Velorinst" ] || selhani "spouštěč nevrátil instalačnímu programu právo spuštění"
[ "$(stat -c %a "$koren$uvnitr/sada/nastaveni.ini")" = 600 ] || selhani "nastaveni.ini sady není jen pro vlastníka"
fronty -p Zkusebni -E -v file:///dev/null -m raw 2>/dev/null
fronty -d Zkusebni

# No Liberation fonts: their folder, hidden for this one attempt under an empty one, as if fonts-liberation2 were
# not installed (the other fonts of the desktop stay). The message names the package that brings them.
pismo=$(find "$koren/usr/share/fonts" -name 'LiberationMono-Regular.ttf' | head -n 1)
[ -n "$pismo" ] || selhani "v kořenovém systému chybí písmo Liberation Mono (fonts-liberation2)"
mkdir -p "$prace/bez-pisem"
pripoj --bind -o ro "$prace/bez-pisem" "$(dirname "$pismo")"
odmitnuti bez-pisem.log "Bez písem Liberation" "Nepodařilo se nastavit font" "fonts-liberation2"
umount "$(dirname "$pismo")"

# The installation itself.
kod=$(instaluj instalace.log)
[ "$kod" -eq 0 ] || { cat "$prace/instalace.log" >&2; selhani "dávková instalace skončila kódem $kod"; }
over_knihovny "$uvnitr/sada"
grep -q 'Konec instalace' "$prace/instalace.log" || { cat "$prace/instalace.log" >&2; selhani "instalace neskončila"; }
over_knihovny "$domov/Veroz"

# The desktop entry as a desktop reads it.
# The desktop folder is the session's own (xdg-user-dirs in a Czech session: ~/Plocha).
plocha=$(v_korenu xdg-user-dir DESKTOP)
[ "$plocha" = "$domov/Plocha" ] || selhani "složka plochy je $plocha, ne $domov/Plocha"
zastupce=$(find "$koren$plocha" -name 'Velor-Grp * 00999.*.desktop' | head -n 1)
[ -n "$zastupce" ] || selhani "na ploše chybí zástupce ukázkového okrsku"
[ -x "$zastupce" ] || selhani "zástupce $zastupce není spustitelný"
hodnota() { sed -n "s/^$1=//p" "$zastupce" | head -n 1; }
ikona=$(hodnota Icon)
[ -f "$koren$ikona" ] || selhani "ikona zástupce $ikona chybí"
[ -n "$(hodnota Comment)" ] && [ -n "$(hodnota Categories)" ] || selhani "zástupce nemá Comment nebo Categories"
slozka=$(hodnota Path)
# Exec: the program and its arguments; the installation path holds no blank or quote here.
read -r -a prikaz <<<"$(hodnota Exec)"

# Velorin, started as the desktop starts it, shows its main window.
chroot "$koren" "${sezeni[@]}" /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$slozka" "${prikaz[@]}" \
    >"$prace/velorin.log" 2>&1 &
velorin=$!
pids+=("$velorin")
okno=""
for _ in $(seq 1 300); do
    okno=$(xwininfo -display "$displej" -root -tree 2>/dev/null | grep -F 'Veroz do Sen' || true)
    [ -n "$okno" ] && break
    kill -0 "$velorin" 2>/dev/null || break
    sleep 0.2
done
[ -n "$okno" ] || { cat "$prace/velorin.log" "$prace/xvfb.log" >&2; selhani "hlavní okno programu Velorin se neukázalo"; }
echo "Velorin: hlavní okno ukázáno."
kill "$velorin" 2>/dev/null || true
wait "$velorin" 2>/dev/null || true

# Velorinst without arguments: its wizard, on the X server.
chroot "$koren" "${sezeni[@]}" "$uvnitr/sada/Velorinst" >"$prace/pruvodce.log" 2>&1 &
pruvodce=$!
pids+=("$pruvodce")
okno=""
for _ in $(seq 1 300); do
    # The wizard's window: a named top-level window of a real size on the otherwise empty display (Qt's own
    # helper windows are named "Qt ..." or measure a few pixels).
    okno=$(xwininfo -display "$displej" -root -children 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' |
        grep -v '"Qt ' | awk 'match($0, /[0-9]+x[0-9]+\+/) {
            split(substr($0, RSTART, RLENGTH - 1), r, "x"); if (r[1] >= 100 && r[2] >= 100) print }' || true)
    [ -n "$okno" ] && break
    kill -0 "$pruvodce" 2>/dev/null || break
    sleep 0.2
done
if [ -n "$okno" ]; then
    echo "Velorinst: okno průvodce ukázáno: $(head -n 1 <<<"$okno" | cut -d'"' -f2)."
    kill "$pruvodce" 2>/dev/null || true
elif grep -q 'Průvodce instalací zatím není k dispozici' "$prace/pruvodce.log"; then
    # A build without the wizard: the program started on the X server and said so.
    echo "Velorinst: spuštěn, tato verze ještě nemá průvodce."
else
    cat "$prace/pruvodce.log" "$prace/xvfb.log" >&2
    kill -0 "${pids[0]}" 2>/dev/null || echo "Xvfb ($displej) už neběží." >&2
    selhani "okno průvodce instalací se neukázalo"
fi

konec=$(date +%s)
velikost() { du -s --apparent-size --block-size=1 "$1" | awk '{ printf "%.1f MB", $1 / 1e6 }'; }
echo "Velikost: archiv sady $(velikost "$prace/velorin-sada.tar.xz") ($(stat -c %s "$prace/velorin-sada.tar.xz") B)," \
    "rozbalená sada $(velikost "$prace/rozbaleno/velorin-sada"), instalace $(velikost "$koren$domov/Veroz")."
echo "Čistý systém ($vydani): v pořádku (kořenový systém $((pripraveno - zacatek)) s, zkouška $((konec - pripraveno)) s)."
