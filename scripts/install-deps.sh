#!/usr/bin/env bash
# Installs every Debian package Trelvo needs to build, run and test. Idempotent and non-interactive.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config git ccache
  # the layering and schema checks, the schema generator
  python3
  qt6-base-dev qt6-base-dev-tools
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  # the engines' own client libraries (the board reads SQLite rows directly; benchmarks)
  libsqlite3-dev libpq-dev libx11-dev
  # fonts, so text does not render as boxes
  fonts-dejavu-core fonts-liberation fonts-liberation2
  # engines: the embedded file needs nothing; PostgreSQL for tests; SQL Server client
  postgresql-15 postgresql-client-15 sqlite3 unixodbc tdsodbc
  # printing: raw jobs through libcups, and a private scheduler for the tests (the socket backend);
  # its PDF printers (cups-pdf, PostScript through cups-filters) and the tools that read the PDF back
  libcups2-dev cups-daemon cups-client cups-bsd cups
  printer-driver-cups-pdf cups-filters ghostscript poppler-utils
  # display for end-to-end runs and screenshots
  xvfb xauth xdotool x11-apps imagemagick
  # fingerprint readers through libfprint (its virtual devices drive the tests)
  libfprint-2-dev libglib2.0-dev
  # a VNC server on loopback, to see the program on a machine without a display
  x11vnc
  # installing and packaging: the desktop entries' checker, the Debian package's library
  # dependencies (dpkg-shlibdeps), the icon's renderer, and the tools the install test uses
  desktop-file-utils dpkg-dev librsvg2-bin file binutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
