#!/usr/bin/env bash
# The till simulator beside other writers on one SQLite file: a write that finds the file
# locked past the busy time-out is tried again, and the simulator ends with a failure code
# when the lock outlasts --give-up.
#
#   till-retry.sh ORVIK-TILL
set -euo pipefail
till=$1
work=$(mktemp -d)
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

db=$work/orvik.db
connect="Provider=SQLite;Data Source=$db;"
"$till" seed --connect "$connect" >/dev/null
orders() { sqlite3 "$db" "SELECT COUNT(*) FROM Invoices"; }

# Another writer holds the file for SECONDS.
hold() {
  ( echo "BEGIN EXCLUSIVE;"; echo "UPDATE SysData SET Value = Value WHERE 0;"; sleep "$1"; echo "COMMIT;" ) | sqlite3 "$db" &
  holder=$!
  sleep 0.5
}

before=$(orders)
hold 14   # past the 10 s busy time-out: the first try fails, a later one gets through
"$till" orders --every 0.1 --count 2 --connect "$connect" >"$work/out" 2>"$work/err" || fail "gave up while the lock was passing: $(cat "$work/err")"
wait "$holder"; holder=
grep -q "database is locked.*(trying again)" "$work/err" || fail "no retry reported: $(cat "$work/err")"
[ "$(orders)" = $((before + 2)) ] || fail "expected two new orders, the database has $(( $(orders) - before ))"

hold 12
if "$till" orders --count 1 --give-up 3 --connect "$connect" >"$work/out" 2>"$work/err"; then
  fail "exited with 0 after giving up"
fi
grep -q "gave up after 3 s" "$work/err" || fail "no reason given: $(cat "$work/err")"
echo "PASS: locked writes were tried again, and giving up ended with a failure code"
