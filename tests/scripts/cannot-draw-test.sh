#!/usr/bin/env bash
# A machine that cannot draw is told so and the client exits non-zero: in a window on Xvfb with
# no OpenGL ES 3.0 (Mesa held at 2.0) and with a GL driver that cannot load (an X error inside
# Xlib), a message box says what is missing and the client exits with 3 once it is closed;
# headless without EGL a requested screenshot is refused with the message, and no picture is
# written. Only the environment differs from a normal run.
#   tests/scripts/cannot-draw-test.sh BUILD
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
client="$build/client"
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "cannot-draw: $*" >&2; exit 1; }
for tool in Xvfb xwininfo xdotool; do command -v "$tool" >/dev/null || { echo "cannot-draw: skipped, no $tool"; exit 0; }; done
# The driver's failure paths leave allocations in libraries it unloads (no symbol to suppress).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

exec 4>"$work/display"
Xvfb -displayfd 4 -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(head -n1 "$work/display")"

# window NAME EXPECTED-LINE ENV...: the client in a window, its message box closed with Return.
window() {
  local name="$1" expected="$2"; shift 2
  local log="$work/$name.log" pid box="" rc=0
  env DISPLAY="$display" "$@" "$client" --development --data "$work/$name" --frames 600 >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    box="$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk '/"Moltrane cannot start"/ {print $1; exit}')"
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || { kill "$pid" 2>/dev/null || true; cat "$log" >&2; fail "$name: no message box"; }
  grep -qF "client: $expected" "$log" || { cat "$log" >&2; fail "$name: the terminal was not told '$expected'"; }
  kill -0 "$pid" 2>/dev/null || fail "$name: the client did not wait for the message to be read"
  DISPLAY="$display" xdotool key --window "$box" Return 2>/dev/null || true
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "$name: the client went on after the message"; }
  wait "$pid" || rc=$?
  [ "$rc" -eq 3 ] || { cat "$log" >&2; fail "$name: exit code $rc, not 3"; }
  echo "cannot-draw: $name: told and exited with 3"
}

window no-gles3 "this computer cannot draw the game: it needs OpenGL ES 3.0" MESA_GLES_VERSION_OVERRIDE=2.0
window no-driver "this computer cannot draw the game: its OpenGL ES 3.0 driver failed" LIBGL_DRIVERS_PATH=/nonexistent

# Headless, EGL finds no vendor library: the screenshot is refused, not written black.
rc=0
env -u DISPLAY __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent "$client" --headless --development --data "$work/headless" \
  --frames 20 --screenshot "$work/shot.png" >"$work/headless.log" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "headless: exit code 0 without EGL"
[ ! -e "$work/shot.png" ] || fail "headless: a picture was written without anything to draw it"
grep -qF "client: no screenshot was written: this computer cannot draw the game off-screen: it needs EGL" \
  "$work/headless.log" || { cat "$work/headless.log" >&2; fail "headless: the terminal was not told what is missing"; }
echo "cannot-draw: headless: screenshot refused with exit code $rc"
