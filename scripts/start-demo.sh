#!/usr/bin/env bash
# Installs what is needed, builds the program (nothing else), and starts Trelvo on the
# embedded demo database. Without a display it starts a virtual one and says how to see
# and drive it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

bash "$root/scripts/install-deps.sh"
echo "Building Trelvo (the first build takes a few minutes)..." >&2
bash "$root/scripts/build.sh" trelvo

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/trelvo"
fi

# No display: an X server of our own, reachable by anyone given its authority file.
n=42
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
state=$(mktemp -d /tmp/trelvo-demo.XXXXXX)
auth=$state/Xauthority
touch "$auth"
xauth -q -f "$auth" add ":$n" . "$(mcookie)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$state"
}
trap cleanup EXIT INT TERM
Xvfb ":$n" -auth "$auth" -screen 0 1024x768x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=:$n XAUTHORITY=$auth

vnc=
if command -v x11vnc >/dev/null; then
  port=5900
  while ss -ltn 2>/dev/null | grep -q ":$port\b"; do port=$((port + 1)); done
  x11vnc -display ":$n" -auth "$auth" -localhost -rfbport "$port" -forever -shared -nopw -quiet >"$state/x11vnc.log" 2>&1 &
  pids+=($!)
  vnc="  To see it: point any VNC viewer at 127.0.0.1:$port (from another computer, first
  forward the port: ssh -L $port:127.0.0.1:$port $(hostname))."
fi
cat >&2 <<MSG

No display here: Trelvo runs on a virtual X display, :$n, whose authority file is
  $auth
$vnc
  To drive it from a shell on this machine (the keypad: KP_2/KP_8 move, KP_6 tags, KP_4
  assigns, KP_5 switches views, KP_0 quits):
    DISPLAY=:$n XAUTHORITY=$auth xdotool key KP_5
  To take a picture of the screen:
    DISPLAY=:$n XAUTHORITY=$auth import -window root trelvo.png
  Ctrl+C here ends Trelvo and the display.

MSG
status=0
"$build/src/trelvo" || status=$?
exit $status
