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

shot_prefix=print
source "$(dirname "$0")/e2e-lib.sh"
write_store

"$till" seed --connect "$connect" >/dev/null

# The invoice printer of till 1 is a network printer that keeps each slip with its picture.
start_slip_printer
counter_printer "$printer" 1
set_setting 1 "DRV INV PR" 1

start_display
start_trelvo

wait_board_with_num_lock
[ "$(open_orders)" -ge 2 ] || fail "fewer than two open orders"
shot board
assigned_before=$(assigned_to_201)
give_two_orders_to_201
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
for invoice in $(newly_assigned "$assigned_before" "$(assigned_to_201)"); do
  orders="$orders $(sql "SELECT OrderNum FROM Invoices WHERE InvoiceNum = $invoice")"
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
