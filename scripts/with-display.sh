#!/usr/bin/env bash
# Runs a command on a private virtual X display with a window manager: JUCE's
# windows and popups expect the atoms and focus handling a window manager gives.
set -uo pipefail

display_number=$(( 100 + $$ % 800 ))
while [ -e "/tmp/.X11-unix/X${display_number}" ] || [ -e "/tmp/.X${display_number}-lock" ]; do
    display_number=$(( display_number + 1 ))
done

# QUILLON_DISPLAY_SCREEN picks another screen size (WIDTHxHEIGHTxDEPTH).
Xvfb ":${display_number}" -screen 0 "${QUILLON_DISPLAY_SCREEN:-1920x1080x24}" -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":${display_number}"

for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

"$@"
result=$?

kill "$wm_pid" "$xvfb_pid" 2>/dev/null
wait "$wm_pid" "$xvfb_pid" 2>/dev/null
exit $result
