#!/usr/bin/env bash
# Starts or stops a print server of the test's own: a CUPS daemon with its configuration in the
# given folder, listening only on a socket there, with one cups-pdf queue that writes its PDF
# files into the folder's "pdf" subfolder. The machine's own print server is never touched.
#
#   print_server.sh start FOLDER QUEUE   prints the socket's path when the queue is ready
#   print_server.sh reject FOLDER QUEUE  makes the queue refuse new jobs (accept undoes it)
#   print_server.sh stop FOLDER          stops that daemon (and only it)
#
# The cups-pdf backend reads its settings from the fixed path /etc/cups/cups-pdf.conf and must
# run as root. The daemon therefore runs as root in a mount namespace of its own, in which a
# copy of that file, pointing the output at the test's folder, is bound over the original:
# the daemon and its backends see the copy, the rest of the machine still sees the original.
set -euo pipefail
action=$1
folder=$2

case $action in
  start)
    queue=$3
    if [ "$(id -u)" -ne 0 ]; then
      echo "the print server test runs the cups-pdf backend, which needs root" >&2
      exit 1
    fi
    # The daemon's filters run as user lp and must reach the spool below this folder.
    chmod 755 "$folder"
    mkdir -p "$folder/etc/ppd" "$folder/spool/tmp" "$folder/cache" "$folder/state" \
      "$folder/log" "$folder/pdf" "$folder/cups-pdf-spool"
    socket=$folder/cups.sock
    cat >"$folder/etc/cups-files.conf" <<CONF
ServerRoot $folder/etc
ServerBin /usr/lib/cups
DataDir /usr/share/cups
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/state
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
Sandboxing Relaxed
CONF
    cat >"$folder/etc/cupsd.conf" <<CONF
Listen $socket
Port 0
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    sed -e "s|^Out .*|Out $folder/pdf|" \
      -e "s|^#\?AnonDirName .*|AnonDirName $folder/pdf|" \
      -e "s|^#\?Spool .*|Spool $folder/cups-pdf-spool|" \
      -e "s|^#\?Log .*|Log $folder/log|" \
      /etc/cups/cups-pdf.conf >"$folder/cups-pdf.conf"
    grep -q "^Out $folder/pdf\$" "$folder/cups-pdf.conf"

    unshare --mount --propagation private -- sh -c \
      'mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf &&
       exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' sh "$folder" \
      </dev/null >"$folder/log/cupsd.out" 2>&1 &
    echo $! >"$folder/cupsd.pid"

    export CUPS_SERVER=$socket
    for _ in $(seq 100); do
      if [ -S "$socket" ] && lpstat -r >/dev/null 2>&1; then
        break
      fi
      sleep 0.1
    done
    lpstat -r >/dev/null || { cat "$folder/log/"* >&2; exit 1; }
    # The queue takes PostScript; Cairo's conversion keeps the text readable in the PDF that
    # cups-pdf makes of it (Ghostscript's, the default, loses the letters' Unicode values).
    lpadmin -p "$queue" -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
      -o pdftops-renderer-default=pdftocairo -E 2>/dev/null
    lpstat -p "$queue" >/dev/null
    echo "$socket"
    ;;
  reject | accept)
    CUPS_SERVER=$folder/cups.sock "cups$action" "$3"
    ;;
  stop)
    if [ -f "$folder/cupsd.pid" ]; then
      pid=$(cat "$folder/cupsd.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      rm -f "$folder/cupsd.pid"
    fi
    ;;
  *)
    echo "usage: $0 start FOLDER QUEUE | reject|accept FOLDER QUEUE | stop FOLDER" >&2
    exit 2
    ;;
esac
