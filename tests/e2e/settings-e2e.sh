#!/usr/bin/env bash
# The manager opens the suite's settings editor from the board on an 800 x 600 screen, with
# keys as a person presses them, walks every page, gives the till a kitchen printer, and
# closes, saving what the new shop had not stored yet. The database is read afterwards.
#
#   settings-e2e.sh TRELVO ORVIK-TILL [SCREENSHOT-DIR]
set -euo pipefail

trelvo=$1
till=$2
shots=${3:-}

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
  if [ -n "$shots" ]; then
    mkdir -p "$shots"
    import -display "$display" -window root "$shots/settings-$1.png" 2>/dev/null || true
  fi
}

# A world of its own: settings, data, and the single-instance socket (in TMPDIR).
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/xdg XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS/Tessaron" "$XDG_DATA_HOME" "$TMPDIR"
db=$work/orvik.db
connect="Provider=SQLite;Data Source=$db;"
printf '[General]\nMsde-ConnectionString="%s"\nMsde-Failed=0\n' "$connect" >"$XDG_CONFIG_DIRS/Tessaron/Orvik.conf"

sql() { sqlite3 -batch -noheader "$db" "$@"; }

"$till" seed --connect "$connect" >/dev/null
sql "DELETE FROM SysData; DELETE FROM TillsLinkPrinters WHERE fkPrintersID IN (SELECT PrintersID FROM Printers WHERE Name = 'Kitchen');"
sql "INSERT INTO Departments (Description) VALUES ('Pizza'); INSERT INTO Departments (Description) VALUES ('Drinks');"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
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
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "window '$1' stayed open"
}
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

key alt+a
shot all-computers
key alt+p
shot printers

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
kill -0 "$trelvo_pid" 2>/dev/null || fail "Trelvo ended: $(cat "$work/trelvo.log")"
echo "PASS: the settings editor walked, a printer linked, $global shop and $local till keys saved"
