#!/usr/bin/env bash
# A long run of the program on the embedded demo, as a busy evening plays it: a simulated
# till writes an order every second while a scripted dispatcher tags orders, hands them to a
# driver and switches views. Each minute it records the program's resident memory and window
# size; at the end every order the dispatcher handed over must be with the driver in the
# database, and the memory must stay flat. Not run by CI (it takes a quarter of an hour).
#
#   tests/soak.sh [MINUTES]        (default 15; BUILD_DIR as for the scripts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
minutes=${1:-15}
trelvo=$build/src/trelvo
till=$build/tools/orvik-till/orvik-till
[ -x "$trelvo" ] && [ -x "$till" ] || { echo "build trelvo and orvik-till first (cmake --build build --target trelvo orvik-till)" >&2; exit 2; }

shots=${SOAK_SHOTS:-}
shot_prefix=soak
source "$root/tests/e2e/e2e-lib.sh"
write_store
"$till" seed --connect "$connect" >/dev/null
# Every order may leave at once: the kitchen's check would stop the new ones for 15 minutes.
set_setting GLOBAL APP_ITEMSCOOKED_ACTIVE 0
start_display 1024x768

"$till" orders --every 1 --connect "$connect" >/dev/null 2>"$work/till.err" &
pids+=($!)
start_trelvo

main=
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --name "^Invoice Allocation to Drivers" 2>/dev/null | head -1) && [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || { echo "FAIL: the board did not open: $(cat "$work/trelvo.log")" >&2; exit 1; }

# Keypad keys as X key codes, Num Lock left off: 6 tags, 2 moves down, 4 assigns, 5 switches.
other_window() {  # a visible window other than the board, if any
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
    [ "$w" != "$main" ] && [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] && { echo "$w"; return; }
  done
  return 0
}
wait_for() {  # a window whose title matches, up to 10 s
  for _ in $(seq 50); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
rss() { awk '/VmRSS/ {print $2}' "/proc/$trelvo_pid/status"; }
height() { xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}'; }

start_with_driver=$(with_driver 201)
handed=0 boxes=0 first_rss= last_rss= peak_rss=0
deadline=$(( $(date +%s) + minutes * 60 ))
next_minute=$(( $(date +%s) + 60 ))
minute=0
echo "minute  rss(KB)  window     orders  handed over  with the driver"
while [ "$(date +%s)" -lt "$deadline" ]; do
  # Three orders tagged from the top of the Not Assigned view, then handed to driver 201.
  if [ "$(open_orders)" -ge 3 ]; then
    before=$(with_driver 201)
    keys 85 88 85 88 85 83
    if wait_for "Controlled Access"; then
      digits 1111
      keys 104
      sleep 1.5
      after=$(with_driver 201)
      handed=$(( handed + 3 ))
      [ $(( after - before )) = 3 ] || echo "  ($(( after - before )) of 3 tagged orders reached the driver at once)"
    fi
  fi
  # Round trips between the views.
  keys 84; sleep 0.5; keys 84; sleep 0.5
  w=$(other_window)
  if [ -n "$w" ]; then
    boxes=$((boxes + 1))
    echo "  a box was open: $(xdotool getwindowname "$w")"
    shot "box-$boxes"
    keys 104
  fi
  if [ "$(date +%s)" -ge "$next_minute" ]; then
    minute=$((minute + 1)); next_minute=$((next_minute + 60))
    r=$(rss); [ -z "$first_rss" ] && first_rss=$r; last_rss=$r; [ "$r" -gt "$peak_rss" ] && peak_rss=$r
    printf '%6d  %7d  %-9s  %6d  %11d  %15d\n' "$minute" "$r" "$(height)" "$(sql "SELECT COUNT(*) FROM Invoices")" "$handed" \
      "$(( $(with_driver 201) - start_with_driver ))"
  fi
done

in_db=$(( $(with_driver 201) - start_with_driver ))
growth=$(( peak_rss - first_rss ))
echo "Handed over by the dispatcher: $handed; with the driver in the database: $in_db; unexpected boxes: $boxes"
echo "Resident memory: first minute $first_rss KB, last $last_rss KB, peak $peak_rss KB (growth $growth KB)"
status=0
[ "$handed" = "$in_db" ] || { echo "FAIL: assignments not accounted for" >&2; status=1; }
[ "$growth" -le 5120 ] || { echo "FAIL: resident memory grew by more than 5 MB" >&2; status=1; }
[ "$boxes" = 0 ] || { echo "FAIL: unexpected boxes" >&2; status=1; }
kill -0 "$trelvo_pid" 2>/dev/null || { echo "FAIL: the program ended" >&2; status=1; }
exit $status
