#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command inside a private desktop session as a screen reader meets the game:
# a virtual X display, a session bus and the accessibility bus, all torn down after.
# Usage: run_with_accessibility.sh COMMAND [ARG...]
set -euo pipefail

work="$(mktemp -d)"
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A runtime folder of its own, so parallel runs never share an accessibility bus.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No speech service of the machine, and none started by the speech library of its own
# accord, which would outlive the session: a command that wants one starts its own
# (run_with_speech.sh).
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
export SPEECHD_CMD=/bin/false

# The X server picks a free display number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${GALLOPA_SCREEN:-1280x1024x24}" -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <"$work/display"
export DISPLAY=":$display"

{
    read -r DBUS_SESSION_BUS_ADDRESS
    read -r bus_pid
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
pids+=("$bus_pid")

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
# Applications that start now see that assistive technology is listening.
for _ in $(seq 50); do
    if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done

"$@"
