# What the end-to-end scripts share: a world of their own (settings, data, temporary files),
# a virtual X server, the program, and keys pressed as a person presses them. Sourced after
# the caller has set trelvo (the program), shots (a folder or empty) and shot_prefix.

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
    import -display "$display" -window root "$shots/$shot_prefix-$1.png" 2>/dev/null || true
  fi
}

# Settings, data and the single-instance socket (in TMPDIR) of this run alone; the
# connection is kept in the machine's store. Extra lines for that store come as arguments.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/xdg XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS/Tessaron" "$XDG_DATA_HOME" "$TMPDIR"
db=$work/orvik.db
connect="Provider=SQLite;Data Source=$db;"
write_store() {
  {
    echo "[General]"
    echo "Msde-ConnectionString=\"$connect\""
    echo "Msde-Failed=0"
    for line in "$@"; do echo "$line"; done
  } >"$XDG_CONFIG_DIRS/Tessaron/Orvik.conf"
}

sql() { sqlite3 -batch -noheader -cmd ".timeout 10000" "$db" "$@"; }  # beside a writing till
set_setting() {  # class item value
  sql "DELETE FROM SysData WHERE Class = '$1' AND Item = '$2'; INSERT INTO SysData (Class, Item, Value) VALUES ('$1', '$2', '$3');"
}

# Open delivery orders no driver has yet.
open_orders() {
  sql "SELECT COUNT(*) FROM Invoices WHERE Status = 0 AND TransType = 3 AND (TimeToDrvr IS NULL OR TimeToDrvr <= 0)"
}
# How many orders the driver EMPNUM has been given.
with_driver() {
  sql "SELECT COUNT(*) FROM Invoices WHERE Driver = '$1' AND TimeToDrvr > 0"
}
# Till 1's counter printer: DEVICE, printed direct to its port (1) or through its driver (0).
counter_printer() {
  sql "UPDATE TillsLinkPrinters SET Device = '$1', DirectToPort = $2
       WHERE fkPrintersID = (SELECT PrintersID FROM Printers WHERE Name = 'Counter Slip')"
}
# A network receipt printer on 127.0.0.1 (the slip-preview listener) that keeps each slip in
# $work/slips; sets printer to its address.
start_slip_printer() {
  "$preview" listen "$work/slips" --port-file "$work/port" >"$work/printer.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
  [ -s "$work/port" ] || fail "the printer did not start: $(cat "$work/printer.log")"
  printer="tcp://127.0.0.1:$(cat "$work/port")"
}

# Xvfb picks a free display and writes its number; a screen of WIDTHxHEIGHT, 1024x768 unless given.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=:$(head -1 "$work/display")
  [ "$display" != : ] || fail "Xvfb did not start"
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
}

start_trelvo() {
  "$trelvo" >"$work/trelvo.log" 2>&1 &
  trelvo_pid=$!
  pids+=($trelvo_pid)
}

# Waits for a window whose title matches, up to 20 seconds.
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
# The board is up and settled; Num Lock is then turned on, as at most counters.
wait_board_with_num_lock() {
  wait_window "^Invoice Allocation to Drivers"
  sleep 1
  xdotool key Num_Lock
}

# Keys as X key codes: KP_0 90, KP_2 88, KP_4 83, KP_5 84, KP_6 85, KP_Enter 104.
keys() {
  for code in "$@"; do
    xdotool key --clearmodifiers "$code"
    sleep 0.15
  done
}
digits() {  # types digits on the keypad
  local s=$1 i
  local -A kp=([0]=90 [1]=87 [2]=88 [3]=89 [4]=83 [5]=84 [6]=85 [7]=79 [8]=80 [9]=81)
  for ((i = 0; i < ${#s}; i++)); do keys "${kp[${s:i:1}]}"; done
}

# The invoices given to driver 201, and what the dispatch scripts do to them: the first two
# orders of the Not Assigned view tagged (6, 2 down, 6) and given to him (on shift, 1111).
assigned_to_201() {
  sql "SELECT InvoiceNum FROM Invoices WHERE Driver = '201' AND TimeToDrvr > 0 ORDER BY InvoiceNum" | tr '\n' ' '
}
give_two_orders_to_201() {
  keys 85 88 85 83
  wait_window "Controlled Access"
  digits 1111
  keys 104
}
# The invoices of the second list that the first does not have.
newly_assigned() {
  local invoice
  for invoice in $2; do
    case " $1 " in *" $invoice "*) ;; *) printf '%s ' "$invoice" ;; esac
  done
}
