#!/usr/bin/env bash
# A private CUPS server with one printer that discards its jobs or keeps them as files, for the tests of programs
# that refuse to run without a printer and of what they print. It listens only on a socket in its own folder and
# leaves the system's CUPS alone.
#   soukroma_tiskarna.sh start SLOZKA [TISKY]   prints the socket path (use it as CUPS_SERVER); with TISKY the
#                                               printer keeps each job as it was sent, in TISKY/uloha-N.pdf
#   soukroma_tiskarna.sh stop SLOZKA
set -euo pipefail
prikaz=${1:?start nebo stop}
slozka=$(realpath -m "${2:?složka}")
tisky=${3:+$(realpath -m "$3")}

case "$prikaz" in
start)
    command -v cupsd >/dev/null || { echo "cupsd není nainstalován (balíček cups)" >&2; exit 3; }
    mkdir -p "$slozka"/{spool,tmp,cache,state,log,ppd}
    chmod 0755 "$slozka" "$slozka"/{spool,tmp,cache,state,log,ppd}
    cat >"$slozka/cupsd.conf" <<CONF
Listen $slozka/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$slozka/cups-files.conf" <<CONF
ServerRoot $slozka
RequestRoot $slozka/spool
TempDir $slozka/tmp
CacheDir $slozka/cache
StateDir $slozka/state
AccessLog $slozka/log/access_log
ErrorLog $slozka/log/error_log
PageLog $slozka/log/page_log
FileDevice Yes
PrintcapFormat bsd
Printcap $slozka/printcap
CONF
    zarizeni=file:///dev/null
    if [ -n "$tisky" ]; then
        # The server's own program folder: the system's filters and a backend of ours that writes each job (a raw
        # queue passes the document unchanged) into its own file. Readable only by its owner, it runs as the
        # server's user (root runs it as root), who may write into TISKY.
        mkdir -p "$tisky" "$slozka/bin/backend"
        for f in cgi-bin daemon driver filter monitor notifier; do
            ln -sfn "/usr/lib/cups/$f" "$slozka/bin/$f"
        done
        cat >"$slozka/bin/backend/soubory" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct soubory "Unknown" "Soubory"'; exit 0; }
cil="${DEVICE_URI#soubory:}/uloha-$1.pdf"
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$cil.part" && mv "$cil.part" "$cil"
BACKEND
        chmod 0700 "$slozka/bin/backend/soubory"
        echo "ServerBin $slozka/bin" >>"$slozka/cups-files.conf"
        zarizeni="soubory:$tisky"
    fi
    /usr/sbin/cupsd -f -c "$slozka/cupsd.conf" -s "$slozka/cups-files.conf" >"$slozka/log/cupsd.out" 2>&1 &
    echo $! >"$slozka/cupsd.pid"
    for _ in $(seq 1 100); do
        # lpstat -r exits with 0 also while the scheduler is not up yet: its answer is what tells.
        [ -S "$slozka/cups.sock" ] && LC_ALL=C lpstat -h "$slozka/cups.sock" -r 2>/dev/null | grep -qx 'scheduler is running' && break
        sleep 0.1
    done
    lpadmin -h "$slozka/cups.sock" -p Zkusebni -E -v "$zarizeni" -m raw 2>/dev/null
    lpadmin -h "$slozka/cups.sock" -d Zkusebni
    echo "$slozka/cups.sock"
    ;;
stop)
    if [ -f "$slozka/cupsd.pid" ]; then
        kill "$(cat "$slozka/cupsd.pid")" 2>/dev/null || true
        rm -f "$slozka/cupsd.pid"
    fi
    ;;
*)
    echo "Použití: $0 start SLOŽKA [TISKY] | stop SLOŽKA" >&2
    exit 2
    ;;
esac
