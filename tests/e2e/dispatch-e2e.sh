#!/usr/bin/env bash
# The dispatcher's day as a person plays it, on the real program under a virtual X server:
# orders arrive from a simulated till, two are tagged and handed to a driver who is clocked
# in on the spot, then the driver leaves and comes back. The database is read afterwards.
# The driver identifies by password, by finger on the simulated reader, or by finger on
# libfprint's scripted virtual device (enrolled first with orvik-till; VIRTUAL_FINGER names
# the program that plays the finger).
#
#   dispatch-e2e.sh TRELVO ORVIK-TILL [password|fingerprint|libfprint] [SCREENSHOT-DIR]
set -euo pipefail

trelvo=$1
till=$2
mode=${3:-password}
shots=${4:-}

shot_prefix=$mode
source "$(dirname "$0")/e2e-lib.sh"
case $mode in
  fingerprint) write_store "Fingerprint-Reader=Simulated" ;;
  libfprint) write_store "Fingerprint-Reader=libfprint" ;;
  *) write_store ;;
esac
unset FP_VIRTUAL_IMAGE FP_VIRTUAL_DEVICE_STORAGE FP_VIRTUAL_DEVICE
if [ "$mode" = libfprint ]; then
  export FP_VIRTUAL_DEVICE=$work/fp.sock
  finger() { "${VIRTUAL_FINGER:?the program that plays the finger}" "$FP_VIRTUAL_DEVICE" "$@"; }
fi

"$till" seed --connect "$connect" >/dev/null
set_setting GLOBAL APP_TRELVO_LOGTIMES 1
[ "$mode" != password ] && set_setting 1 "GEN USE FINGERPRINT" 1
[ "$mode" = libfprint ] && set_setting 1 "LOG TIMES" 1
# Driver 203 (password 3333) is not on shift: he is clocked in when he takes the orders.
[ "$(sql "SELECT COUNT(*) FROM Attend WHERE EmpNum = '203' AND ClockedOut = 0")" = 0 ] || fail "driver 203 already on shift"

# On the virtual device the driver must be enrolled first: five touches.
if [ "$mode" = libfprint ]; then
  "$till" enrol 203 --connect "$connect" >"$work/enrol.log" 2>&1 &
  enrol_pid=$!
  finger "SCAN driver-203" "SCAN driver-203" "SCAN driver-203" "SCAN driver-203" "SCAN driver-203" || fail "the virtual device took no finger"
  wait "$enrol_pid" || fail "enrolment failed: $(cat "$work/enrol.log")"
  grep -q "Stored the fingerprint of Mabaso, Sizwe (203)" "$work/enrol.log" || fail "enrolment: $(cat "$work/enrol.log")"
fi

start_display

"$till" orders --every 2 --count 4 --connect "$connect" >/dev/null &
pids+=($!)
start_trelvo

# Driver 203 identifies: his password on the keypad, his finger touched in the demo's list of
# the scan window, or his finger on the virtual device.
identify_driver() {
  if [ "$mode" = libfprint ]; then
    wait_window "^Scan$"
    shot "scan-$1"
    finger "SCAN driver-203" || fail "the virtual device took no finger"
  elif [ "$mode" = fingerprint ]; then
    wait_window "^Scan$"
    shot "scan-$1"
    local win row X Y WIDTH HEIGHT SCREEN
    win=$(xdotool search --onlyvisible --name "^Scan$" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    row=$(sql "SELECT COUNT(*) FROM Employee WHERE Active <> 0 AND FingerPrint IS NOT NULL AND FingerPrint <> '' \
      AND rowid < (SELECT rowid FROM Employee WHERE EmpNum = '203')")
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 89 + 16 + 32 * row)) click 1
  else
    wait_window "Controlled Access"
    digits 3333
    shot "password-$1"
    keys 104
  fi
}

wait_board_with_num_lock
# Orders keep arriving; wait until at least three are open and unassigned.
for _ in $(seq 60); do
  [ "$(open_orders)" -ge 3 ] && break
  sleep 0.5
done
sleep 11  # the board's next refresh shows them
shot board

# Tag the first two orders (6 tags, 2 moves down), then assign with 4.
keys 85 88 85
shot tagged
keys 83
identify_driver assign
wait_window "Delivery Settings"
digits 15230
keys 104          # on to the float
digits 150
xdotool key Tab Down  # paid from the open till shift
shot odometer
keys 104
wait_gone "Delivery Settings"
sleep 1
shot assigned

keys 84   # the Already Assigned view
sleep 1
shot switched
keys 104  # Driver In/Out: he leaves
identify_driver leave
wait_window "Information"
shot left
keys 104
wait_gone "Information"
[ "$(sql "SELECT OnDelivery FROM Attend WHERE EmpNum = '203' AND ClockedOut = 0")" = 1 ] || fail "not on delivery after leaving"
sleep 1
keys 104  # and comes back
identify_driver return
wait_window "Information"
shot returned
keys 104
wait_gone "Information"

# What the database holds now.
shift=$(sql "SELECT InvoiceLink FROM Attend WHERE EmpNum = '203' AND ClockedOut = 0")
[ -n "$shift" ] || fail "driver 203 was not clocked in"
row=$(sql "SELECT OdoStart, ROUND(Float, 2), OnDelivery FROM Attend WHERE InvoiceLink = $shift")
[ "$row" = "15230|150.0|0" ] || fail "shift: $row"
till_shift=$(sql "SELECT MAX(SHIFTNUM) FROM TILLPOST WHERE TILLID = 1")
cash=$(sql "SELECT COUNT(*) FROM CASHUP WHERE NUMBER = $shift AND SHIFTNUM = $till_shift AND ROUND(AMOUNT, 2) = -150")
[ "$cash" = 1 ] || fail "float not paid from the till shift ($cash)"
orders=$(sql "SELECT COUNT(*) FROM Invoices WHERE DriverLink = $shift AND Driver = '203' AND TransType = 3 AND TimeToDrvr > 0 \
  AND TimeStampDriver >= TimeToDrvr - 1.0 / 86400 AND DriverReturn >= TimeStampDriver")  # stamps are whole seconds
[ "$orders" = 2 ] || fail "$orders orders assigned, left and back; expected 2: $(sql "SELECT InvoiceNum, Driver, DriverLink, TimeToDrvr, TimeStampDriver, DriverReturn FROM Invoices WHERE DriverLink = $shift")"
others=$(sql "SELECT COUNT(*) FROM Invoices WHERE Driver = '203' AND DriverLink <> $shift")
[ "$others" = 0 ] || fail "orders given to 203 elsewhere"
if [ "$mode" = libfprint ]; then
  # The start-up log names the reader; the demo's simulated templates are skipped, not matched.
  grep -q 'Trelvo: Fingerprint reader: libfprint, device "Virtual device for debugging"' "$work/trelvo.log" \
    || fail "start-up log: $(cat "$work/trelvo.log")"
  log=$XDG_DATA_HOME/Tessaron/Orvik/OrvikLogging.txt
  grep -q "Fingerprint reader: libfprint" "$log" || fail "timing log: $(cat "$log")"
  grep -q "Fingerprint of employee 201 skipped: not a libfprint print" "$log" || fail "timing log: $(cat "$log")"
fi
echo "PASS ($mode): two orders assigned to driver 203 on shift $shift, left and returned"
