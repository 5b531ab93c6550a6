#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command with a sound server of its own: PulseAudio with one null sink, whose
# monitor is offered again as the ordinary source gallopa_listen, so a program records
# what the game plays. The command finds the server through GALLOPA_SOUND_SERVER; the
# server and everything of it are gone when the command ends.
# Usage: run_with_sound.sh COMMAND [ARG...]
set -euo pipefail

work="$(mktemp -d)"
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime" "$work/home"
socket="$work/runtime/native"
# The server's own home, runtime folder and configuration: nothing of the desktop's.
HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    pulseaudio --daemonize=no -n --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
    --disable-shm --log-target=stderr --log-level=error \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
    -L "module-null-sink sink_name=gallopa_out rate=44100 channels=1" \
    -L "module-remap-source master=gallopa_out.monitor source_name=gallopa_listen channels=1" \
    >"$work/pulseaudio.log" 2>&1 &
pid=$!
export GALLOPA_SOUND_SERVER="unix:$socket"
for _ in $(seq 100); do
    if PULSE_SERVER="$GALLOPA_SOUND_SERVER" pactl info >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
if ! PULSE_SERVER="$GALLOPA_SOUND_SERVER" pactl info >/dev/null 2>&1; then
    echo "FAIL: pulseaudio did not start" >&2
    cat "$work/pulseaudio.log" >&2 || true
    exit 1
fi
PULSE_SERVER="$GALLOPA_SOUND_SERVER" pactl set-default-sink gallopa_out

status=0
"$@" || status=$?
exit "$status"
