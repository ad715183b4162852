#!/usr/bin/env bash
# The board at the counter's smallest screen, 800 x 600, driven from the keypad: twenty round
# trips between the views leave the window its size, and the keypad hands orders to drivers
# with Num Lock off and then on.
#
#   station-e2e.sh TRELVO ORVIK-TILL [SCREENSHOT-DIR]
set -euo pipefail

trelvo=$1
till=$2
shots=${3:-}

shot_prefix=station
source "$(dirname "$0")/e2e-lib.sh"
write_store
"$till" seed --connect "$connect" >/dev/null
set_setting GLOBAL APP_ITEMSCOOKED_ACTIVE 0  # every order may leave at once
start_display 800x600
start_trelvo

wait_window "^Invoice Allocation to Drivers"
main=$(xdotool search --onlyvisible --name "^Invoice Allocation to Drivers" | head -1)
geometry() { xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}'; }
[ "$(geometry)" = 800x600 ] || fail "the board opened at $(geometry)"
shot board

# Num Lock is off: keypad 5 arrives as Clear and must still switch the views.
for trip in $(seq 20); do
  keys 84; sleep 0.3; keys 84; sleep 0.3
  [ "$(geometry)" = 800x600 ] || fail "the window is $(geometry) after $trip round trips"
done
shot round-trips

# Tags the current order with 6 and hands it over with 4 to the driver whose password is typed.
assign_current() {
  keys 85 83
  wait_window "Controlled Access"
  digits "$1"
  shot "password-$1"
  keys 104
  sleep 1.5
}
before=$(with_driver 201)
assign_current 1111   # Num Lock off: the keypad sends End four times
[ "$(with_driver 201)" = $((before + 1)) ] || fail "Num Lock off: driver 201 has $(with_driver 201) orders, expected $((before + 1))"

xdotool key Num_Lock
before=$(with_driver 202)
assign_current 2222
[ "$(with_driver 202)" = $((before + 1)) ] || fail "Num Lock on: driver 202 has $(with_driver 202) orders, expected $((before + 1))"

keys 84; sleep 1   # the Already Assigned view, with its driver column
shot assigned
[ "$(geometry)" = 800x600 ] || fail "the window is $(geometry) at the end"
echo "PASS: 20 view round trips at 800x600; orders handed over from the keypad with Num Lock off and on"
