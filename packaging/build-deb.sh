#!/usr/bin/env bash
# Builds the Debian package in its own build folder (build-package/, or $PACKAGE_BUILD_DIR):
# a release build of the programs alone, then cpack. Prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-package}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTRELVO_BUILD_TESTS=OFF -DTRELVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/trelvo_*.deb
