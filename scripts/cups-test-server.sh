#!/usr/bin/env bash
# A throw-away CUPS scheduler for the printing tests, reached through a socket of its own.
#   cups-test-server.sh start DIR  -> prints the scheduler's socket path on stdout
#   cups-test-server.sh stop DIR
# Clients reach it with CUPS_SERVER=<socket path>; the tests take it from TRELVO_TEST_CUPS.
#
# With cups-pdf installed it also has two printers that print through a driver, as a
# shop's receipt and label printers do, and that keep each job as a PDF in DIR/pdf:
#   Trelvo-PDF-Roll80   an 80 mm roll at 203 dpi, 4 mm it cannot reach left and right
#   Trelvo-PDF-Label62  62 mm by 100 mm labels at 300 dpi, 1.5 mm all round
# cups-pdf reads its settings from /etc/cups only, so each scheduler writes its own file
# there (cups-pdf-trelvo-<key>.conf) and removes it when it stops.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?scheduler folder}

# A PPD of a printer that takes PostScript, with one paper: its name, width and height in
# points, the box it can print in, its resolution.
write_ppd() {
  local file=$1 paper=$2 w=$3 h=$4 box=$5 dpi=$6
  cat >"$file" <<EOF
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TRELVOPD.PPD"
*Manufacturer: "Trelvo"
*Product: "(Trelvo test printer)"
*ModelName: "Trelvo test $paper printer"
*ShortNickName: "Trelvo test $paper"
*NickName: "Trelvo test $paper printer, to PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 20 AnySetup *Resolution
*DefaultResolution: ${dpi}dpi
*Resolution ${dpi}dpi/${dpi} dpi: "<</HWResolution[$dpi $dpi]>>setpagedevice"
*CloseUI: *Resolution
*OpenUI *PageSize/Paper: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: $paper
*PageSize $paper/$paper: "<</PageSize[$w $h]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Paper: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: $paper
*PageRegion $paper/$paper: "<</PageSize[$w $h]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: $paper
*ImageableArea $paper/$paper: "$box"
*DefaultPaperDimension: $paper
*PaperDimension $paper/$paper: "$w $h"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
EOF
}

# The name of this scheduler's cups-pdf settings.
pdf_key() {
  printf 'trelvo-%s' "$(printf '%s' "$1" | md5sum | cut -c1-12)"
}

add_pdf_printers() {
  local dir=$1 key queue
  if [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "cups-pdf is not installed: no PDF printers (printer-driver-cups-pdf)"
    return 0
  fi
  key=$(pdf_key "$dir")
  mkdir -p "$dir/pdf" "$dir/pdf-spool" "$dir/etc/ppd-src"
  chmod 0777 "$dir/pdf" "$dir/pdf-spool"
  if ! printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\nLogType 1\n' "$dir/pdf" "$dir/pdf" "$dir/pdf-spool" "$dir/log" \
      >"/etc/cups/cups-pdf-$key.conf" 2>/dev/null; then
    echo "/etc/cups cannot be written: no PDF printers"
    return 0
  fi
  write_ppd "$dir/etc/ppd-src/Roll80.ppd" Roll80 226.77 841.89 "11.34 0 215.43 841.89" 203
  write_ppd "$dir/etc/ppd-src/Label62.ppd" Label62 175.75 283.46 "4.25 4.25 171.5 279.21" 300
  for queue in Roll80 Label62; do
    # Poppler's own PostScript makes fonts that pdftotext cannot read back.
    CUPS_SERVER="$dir/cups.sock" lpadmin -p "Trelvo-PDF-$queue" -E -v "cups-pdf:/$key" -P "$dir/etc/ppd-src/$queue.ppd" \
      -o pdftops-renderer-default=pdftocairo 2>/dev/null
  done
}

case "$cmd" in
start)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/log" "$dir/state/certs"
  # The backends run as lp: it must reach the spool through the folders above it.
  p="$dir"
  while [ "$p" != "/" ]; do p=$(dirname "$p"); chmod o+x "$p" 2>/dev/null || true; done
  chmod 0755 "$dir" "$dir/etc" "$dir/spool" "$dir/cache" "$dir/log" "$dir/state"
  chmod 1777 "$dir/spool/tmp"
  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
User lp
Group lp
SystemGroup root
EOF
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
  /usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 100); do
    if [ -S "$dir/cups.sock" ] && CUPS_SERVER="$dir/cups.sock" lpstat -r >/dev/null 2>&1; then
      add_pdf_printers "$dir" >&2
      echo "$dir/cups.sock"
      exit 0
    fi
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "cupsd did not start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)" >&2
  exit 1
  ;;
stop)
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    # The folder may only go once the scheduler has let go of it.
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid"
  fi
  if [ -d "$dir" ]; then
    rm -f "/etc/cups/cups-pdf-$(pdf_key "$(cd "$dir" && pwd)").conf"
  fi
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
