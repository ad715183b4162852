#!/usr/bin/env bash
# The install rules: the tree cmake --install puts into a temporary prefix, the installed
# programs' command lines run from there, and the desktop entries checked by
# desktop-file-validate.
#   install-check.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

# Everything in its standard place, nothing outside the prefix.
for f in bin/trelvo bin/orvik-till \
         share/trelvo/images/Footer.bmp share/trelvo/images/Survey.bmp share/trelvo/images/SpecialHeader1.bmp \
         share/trelvo/reports/printer/Invoice.rpt share/trelvo/reports/printer/Kitchen.rpt \
         share/trelvo/db/schema.sqlite.sql share/trelvo/db/schema.postgresql.sql share/trelvo/db/schema.sqlserver.sql \
         share/applications/trelvo.desktop share/icons/hicolor/scalable/apps/trelvo.svg \
         etc/xdg/autostart/trelvo.desktop; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/trelvo.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "the ${size}x${size} icon is $(file -b "$png")"
done
outside=$(grep -E "^-- (Installing|Up-to-date): " "$work/install.log" | grep -vF ": $prefix/" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
grep -qx "Hidden=true" "$prefix/etc/xdg/autostart/trelvo.desktop" || fail "the autostart entry is not off by default"

# No folder of this build machine among the programs' constant texts, as bytes or as the
# UTF-16 that QStringLiteral stores.
bytes() { od -An -tx1 -v | tr -s ' \n' '  '; }
for program in trelvo orvik-till; do
  objcopy -O binary --only-section=.rodata "$prefix/bin/$program" "$work/rodata"
  bytes <"$work/rodata" >"$work/rodata.hex"
  for folder in "$build" "$(cd "$build/.." && pwd)"; do
    for encoding in UTF-8 UTF-16LE; do
      pattern=$(printf '%s' "$folder" | iconv -t "$encoding" | bytes)
      if grep -qF -- "$pattern" "$work/rodata.hex"; then fail "$program holds the path $folder ($encoding)"; fi
    done
  done
done

# The installed programs' command lines, with no display to connect to.
run() {  # run EXPECTED-STATUS PROGRAM ARGS...: the output in $work/out and $work/err
  local expected=$1 status=0; shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$expected" ] || fail "$* ended with $status, not $expected: $(cat "$work/out" "$work/err")"
}
run 0 trelvo --version
[ "$(cat "$work/out")" = "Trelvo $version" ] || fail "trelvo --version printed: $(cat "$work/out")"
run 0 trelvo --help
grep -q "^Usage: trelvo" "$work/out" || fail "trelvo --help printed no usage"
for args in "--bogus" "demo" "-platform" "--help extra"; do
  # shellcheck disable=SC2086
  run 2 trelvo $args
  grep -q "^Usage: trelvo" "$work/err" || fail "trelvo $args printed no usage"
done

run 0 orvik-till --version
[ "$(cat "$work/out")" = "orvik-till $version" ] || fail "orvik-till --version printed: $(cat "$work/out")"
run 0 orvik-till --help
for command in "seed " "orders " "history DAYS " "enrol EMPNUM " "--connect" "--every" "--count" "--give-up"; do
  grep -qF -- "$command" "$work/out" || fail "orvik-till --help does not list \"$command\""
done
for args in "" "bogus" "history" "history zero" "seed extra" "--every 2 seed" "orders --every 0" "--bogus"; do
  # shellcheck disable=SC2086
  run 2 orvik-till $args
  grep -q "^Usage: " "$work/err" || fail "orvik-till $args printed no usage"
done

# The menu entry and the autostart entry, as desktops read them.
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/install-deps.sh installs desktop-file-utils)"
for entry in share/applications/trelvo.desktop etc/xdg/autostart/trelvo.desktop; do
  desktop-file-validate "$prefix/$entry" || fail "$entry is not a valid desktop entry"
done
grep -q "^Categories=Office;Finance;$" "$prefix/share/applications/trelvo.desktop" || fail "the menu entry's categories"
echo "install tree, command lines and desktop entries: all as expected"
