#!/usr/bin/env bash
# Printing on assignment through printers with drivers, as a dispatcher meets it, on the
# real program under a virtual X server: the invoice printer of till 1 and its label
# printer are the PDF printers of the test command's CUPS scheduler (TRELVO_TEST_CUPS).
# Two orders are tagged and handed to a driver by keypad; each must come out as a drawn
# slip and as kitchen labels, and the board must go on.
#
#   drawn-e2e.sh TRELVO ORVIK-TILL [SCREENSHOT-DIR]
# Without the scheduler it is skipped (exit 77), under CI it fails.
set -euo pipefail

trelvo=$1
till=$2
shots=${3:-}

if [ -z "${TRELVO_TEST_CUPS:-}" ] || ! CUPS_SERVER="$TRELVO_TEST_CUPS" lpstat -p Trelvo-PDF-Roll80 >/dev/null 2>&1; then
  echo "no CUPS scheduler with PDF printers (TRELVO_TEST_CUPS; scripts/cups-test-server.sh)"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
export CUPS_SERVER=$TRELVO_TEST_CUPS
pdfs=$(dirname "$TRELVO_TEST_CUPS")/pdf

shot_prefix=drawn
source "$(dirname "$0")/e2e-lib.sh"
write_store

"$till" seed --connect "$connect" >/dev/null
counter_printer Trelvo-PDF-Roll80 0
set_setting 1 "DRV INV PR" 1
set_setting 1 "PLABEL DEV" "Trelvo-PDF-Label62"

touch "$work/started"
start_display
start_trelvo

wait_board_with_num_lock
shot board
assigned_before=$(assigned_to_201)
give_two_orders_to_201
invoices=
for _ in $(seq 20); do
  invoices=$(newly_assigned "$assigned_before" "$(assigned_to_201)")
  [ "$(echo $invoices | wc -w)" = 2 ] && break
  sleep 0.5
done
[ "$(echo $invoices | wc -w)" = 2 ] || fail "orders newly assigned to 201: $invoices"

# cups-pdf names each file after its job ("Invoice No: N", "Order #: N"), and earlier runs
# left theirs: only files of this run count.
found() { find "$pdfs" -name "*$1*.pdf" -newer "$work/started" 2>/dev/null | head -1; }
readable() { [ -n "$1" ] && pdftotext "$1" - >/dev/null 2>&1; }
for invoice in $invoices; do
  order=$(sql "SELECT OrderNum FROM Invoices WHERE InvoiceNum = $invoice")
  slip= labels=
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^Error$" >/dev/null 2>&1 && fail "an error was shown while printing"
    slip=$(found "Invoice_No__${invoice}_")
    labels=$(found "Order____${order}_")
    readable "$slip" && readable "$labels" && break
    sleep 0.2
  done
  readable "$slip" || fail "no drawn slip for invoice $invoice in $pdfs: $(ls "$pdfs")"
  readable "$labels" || fail "no labels for order $order in $pdfs: $(ls "$pdfs")"
  text=$(pdftotext -layout "$slip" -)
  grep -q "Delivery Order # $order" <<<"$text" || fail "the slip of invoice $invoice has no order title: $text"
  grep -q "Invoice Copy" <<<"$text" || fail "the slip is not marked as a repeat"
  grep -q "Order #: $order" <<<"$(pdftotext "$labels" -)" || fail "the labels are not those of order $order"
  if [ -n "$shots" ]; then
    pdftoppm -png -r 101 -singlefile "$slip" "$shots/drawn-slip-$order"
    pdftoppm -png -r 150 -singlefile "$labels" "$shots/drawn-label-$order"
  fi
done
shot printed

# The board goes on: the Already Assigned view shows them.
keys 84
sleep 1
shot assigned
kill -0 "$trelvo_pid" 2>/dev/null || fail "Trelvo ended: $(cat "$work/trelvo.log")"
echo "PASS: invoices $invoices assigned by keypad, drawn on Trelvo-PDF-Roll80 with their labels on Trelvo-PDF-Label62"
