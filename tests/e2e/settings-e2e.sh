#!/usr/bin/env bash
# The manager opens the suite's settings editor from the board on an 800 x 600 screen, with
# keys as a person presses them, walks every page, gives the till a kitchen printer, prints
# a test slip on its counter printer (a network printer on 127.0.0.1), ticks "One Shop
# cashup per day" again and re-links a month of till shifts to their days, types the IP
# addresses, and closes, saving what the new shop had not stored yet. The database is read
# afterwards.
#
#   settings-e2e.sh TRELVO ORVIK-TILL SLIP-PREVIEW [SCREENSHOT-DIR]
set -euo pipefail

trelvo=$1
till=$2
preview=$3
shots=${4:-}

shot_prefix=settings
source "$(dirname "$0")/e2e-lib.sh"
write_store

"$till" seed --connect "$connect" >/dev/null
"$till" history 30 --connect "$connect" >/dev/null
sql "DELETE FROM SysData; DELETE FROM TillsLinkPrinters WHERE fkPrintersID IN (SELECT PrintersID FROM Printers WHERE Name = 'Kitchen');"
# The till shifts lost their days: the re-link makes them again.
sql "DELETE FROM CASHPOST; UPDATE TILLPOST SET FKCASHPOSTID = NULL;"
sql "INSERT INTO Departments (Description) VALUES ('Pizza'); INSERT INTO Departments (Description) VALUES ('Drinks');"

# The counter printer of till 1 is a network printer that keeps each slip.
start_slip_printer
counter_printer "$printer" 1

start_display 800x600
start_trelvo

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}

wait_window "^Invoice Allocation to Drivers"
sleep 1
key alt Down Return  # "Settings", "Orvik Settings"
wait_window "Controlled Access"
xdotool type 9999
key Return
wait_window "^Application Settings$"
sleep 1

# The per-till pages: into the first page, then Ctrl+Tab through the others.
key Tab Tab Tab
for page in invoicing printer-settings printer-setup touch-screen devices reports credit-card; do
  shot "$page"
  key ctrl+Tab
done
# Printer Setup: the kitchen printer, the only one available, linked with Enter in its list.
key ctrl+Tab ctrl+Tab  # round again to "Printer Setup"
key Tab Tab Tab        # its category tabs, the till's printers, the available ones
shot printer-setup-before
key Return
shot printer-setup-linked
[ "$(sql "SELECT COUNT(*) FROM TillsLinkPrinters JOIN Printers ON PrintersID = fkPrintersID WHERE Name = 'Kitchen'")" = 1 ] \
  || fail "the kitchen printer was not linked"
# The invoice tab shows the counter printer: "Test Print" sends it a slip.
key alt+t
for _ in $(seq 50); do [ -s "$work/slips/slip-1.bin" ] && break; sleep 0.1; done
[ -s "$work/slips/slip-1.bin" ] || fail "no test slip arrived: $(cat "$work/printer.log")"
grep -q "Printer test: Counter Slip" "$work/slips/slip-1.bin" || fail "the slip is not the counter printer's test slip"
shot test-printed

# The shop's pages: into the first, then Ctrl+Tab through them; "Program Settings" has its
# own pages, walked from inside.
key alt+a
key Tab
for page in store head-office; do
  shot "shop-$page"
  key ctrl+Tab
done
key Tab
for page in general invoicing reports cashup imaging stock search backup pole-display picklists updates; do
  shot "program-$page"
  [ "$page" = cashup ] && break
  key ctrl+Tab
done
# "One Shop cashup per day", the tenth box of the page: off, and on again, which offers the re-link.
key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
key space
shot cashup-one-a-day-off
key space
wait_window "^Confirm$"
shot relink-question
key Return
wait_window "^Information$"
shot relink-done
key Return
days=$(sql "SELECT COUNT(*) FROM CASHPOST")
unlinked=$(sql "SELECT COUNT(*) FROM TILLPOST WHERE FKCASHPOSTID IS NULL")
[ "$days" = 31 ] && [ "$unlinked" = 0 ] || fail "the re-link made $days days and left $unlinked shifts"
key ctrl+Tab
for page in imaging stock search backup pole-display picklists updates; do
  shot "program-$page"
  key ctrl+Tab
done

key alt+p
shot printers
# Back to the shop's pages, on their tabs: the next is "Network Settings", with its box.
key alt+a
key Tab ctrl+Tab Tab
xdotool type --delay 60 "192.168.1.20"
key Return Return
xdotool type --delay 60 "192.168.1.21"
shot shop-network

# Closing asks to save: the new shop has stored none of its keys yet.
key Escape
wait_window "^Confirm$"
shot save-changes
key Return
wait_gone "^Application Settings$"
shot board-again

global=$(sql "SELECT COUNT(*) FROM SysData WHERE Class = 'GLOBAL'")
local=$(sql "SELECT COUNT(*) FROM SysData WHERE Class = '1'")
[ "$global" = 108 ] || fail "$global shop keys stored"
[ "$local" = 84 ] || fail "$local keys of till 1 stored"
addresses=$(sql "SELECT group_concat(Address, ' ') FROM IPADDRESS")
[ "$addresses" = "192.168.1.20 192.168.1.21" ] || fail "IP addresses stored: $addresses"
kill -0 "$trelvo_pid" 2>/dev/null || fail "Trelvo ended: $(cat "$work/trelvo.log")"
echo "PASS: the settings editor walked, a printer linked, $global shop and $local till keys saved"
