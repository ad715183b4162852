#!/usr/bin/env bash
# Printing on assignment as a dispatcher meets it, on the real program under a virtual X
# server: this till prints assigned orders ("DRV INV PR") on its invoice printer, a network
# receipt printer on 127.0.0.1 (the slip-preview listener). Two orders are tagged and handed
# to a driver by keypad; the printer must receive both slips and the board must go on.
#
#   print-e2e.sh TRELVO ORVIK-TILL SLIP-PREVIEW [SCREENSHOT-DIR]
set -euo pipefail

trelvo=$1
till=$2
preview=$3
shots=${4:-}

work=$(mktemp -d)
display=
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  shot failure
  exit 1
}
shot() {
  if [ -n "$shots" ] && [ -n "$display" ]; then
    mkdir -p "$shots"
    import -display "$display" -window root "$shots/print-$1.png" 2>/dev/null || true
  fi
}

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/xdg XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS/Tessaron" "$XDG_DATA_HOME" "$TMPDIR"
db=$work/orvik.db
connect="Provider=SQLite;Data Source=$db;"
{
  echo "[General]"
  echo "Msde-ConnectionString=\"$connect\""
  echo "Msde-Failed=0"
} >"$XDG_CONFIG_DIRS/Tessaron/Orvik.conf"

sql() { sqlite3 -batch -noheader "$db" "$@"; }

"$till" seed --connect "$connect" >/dev/null

# The invoice printer of till 1 is a network printer that keeps each slip with its picture.
"$preview" listen "$work/slips" --port-file "$work/port" >"$work/printer.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the printer did not start: $(cat "$work/printer.log")"
printer="tcp://127.0.0.1:$(cat "$work/port")"
sql "UPDATE TillsLinkPrinters SET Device = '$printer', DirectToPort = 1
     WHERE fkPrintersID = (SELECT PrintersID FROM Printers WHERE Name = 'Counter Slip')"
sql "DELETE FROM SysData WHERE Class = '1' AND Item = 'DRV INV PR'; INSERT INTO SysData (Class, Item, Value) VALUES ('1', 'DRV INV PR', '1');"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")
[ "$display" != : ] || fail "Xvfb did not start"
export DISPLAY=$display QT_QPA_PLATFORM=xcb

"$trelvo" >"$work/trelvo.log" 2>&1 &
trelvo_pid=$!
pids+=($trelvo_pid)

wait_window() {
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then sleep 0.3; return 0; fi
    kill -0 "$trelvo_pid" 2>/dev/null || fail "Trelvo ended while waiting for '$1': $(cat "$work/trelvo.log")"
    sleep 0.2
  done
  fail "no window '$1'"
}
keys() {
  for code in "$@"; do
    xdotool key --clearmodifiers "$code"
    sleep 0.15
  done
}

wait_window "^Invoice Allocation to Drivers"
sleep 1
xdotool key Num_Lock
[ "$(sql "SELECT COUNT(*) FROM Invoices WHERE Status = 0 AND TransType = 3 AND (TimeToDrvr IS NULL OR TimeToDrvr <= 0)")" -ge 2 ] ||
  fail "fewer than two open orders"
shot board
assigned_before=$(sql "SELECT InvoiceNum FROM Invoices WHERE Driver = '201' AND TimeToDrvr > 0 ORDER BY InvoiceNum" | tr '\n' ' ')

# Tag the first two orders (6, 2 down, 6) and give them to driver 201 (on shift, 1111).
keys 85 88 85 83
wait_window "Controlled Access"
keys 87 87 87 87   # 1111 on the keypad
keys 104
for _ in $(seq 100); do
  [ "$(ls "$work/slips"/slip-*.bin 2>/dev/null | wc -l)" -ge 2 ] && break
  xdotool search --onlyvisible --name "^Error$" >/dev/null 2>&1 && fail "an error was shown while printing"
  sleep 0.2
done
sleep 1
shot printed
slips=$(ls "$work/slips"/slip-*.bin 2>/dev/null | wc -l)
[ "$slips" = 2 ] || fail "the printer received $slips slips, expected 2: $(cat "$work/printer.log")"
if [ -n "$shots" ]; then cp "$work/slips"/slip-*.png "$shots/" 2>/dev/null || true; fi

# Each assigned order's slip, as a repeat.
orders=
for invoice in $(sql "SELECT InvoiceNum FROM Invoices WHERE Driver = '201' AND TimeToDrvr > 0 ORDER BY InvoiceNum"); do
  case " $assigned_before " in *" $invoice "*) ;; *) orders="$orders $(sql "SELECT OrderNum FROM Invoices WHERE InvoiceNum = $invoice")" ;; esac
done
[ "$(echo $orders | wc -w)" = 2 ] || fail "orders newly assigned to 201: $orders"
for order in $orders; do
  grep -aq "Order $order " "$work/slips"/slip-*.bin || fail "no slip for order $order"
done
grep -aq "Duplicate Copy" "$work/slips/slip-1.bin" || fail "the slip is not marked as a repeat"

# The board goes on: the Already Assigned view shows them.
keys 84
sleep 1
shot assigned
kill -0 "$trelvo_pid" 2>/dev/null || fail "Trelvo ended: $(cat "$work/trelvo.log")"
echo "PASS: orders $(echo $orders) assigned by keypad and printed on $printer"
