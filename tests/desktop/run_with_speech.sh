#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command with a speech service of its own: speech-dispatcher speaking through
# espeak-ng. Inside run_with_sound.sh (GALLOPA_SOUND_SERVER set) it speaks through that
# PulseAudio server, in real time as a desktop hears it, and the command records what it
# says from the server's gallopa_listen source. Without one it speaks, as a desktop
# without a sound server would, into an ALSA file pcm (its pulse output would block with
# no server to talk to), which takes the sound faster than real time: the file
# GALLOPA_SPEECH_OUT, raw signed 16-bit samples, 22050 Hz, mono. The command finds the
# service through SPEECHD_ADDRESS, and what the service was told in the folder
# GALLOPA_SPEECH_LOG. Usage: run_with_speech.sh COMMAND [ARG...]
set -euo pipefail

work="$(mktemp -d)"
pid_file="$work/speechd.pid"
# The service and its voice are gone before the command returns.
cleanup() {
    if [ -s "$pid_file" ]; then
        local pid
        pid="$(cat "$pid_file")"
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/config/speech-dispatcher" "$work/log"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
export GALLOPA_SPEECH_OUT="$work/speech.raw"
# What the service was told, for a command that wants to read it.
export GALLOPA_SPEECH_LOG="$work/log"

# One fixed sample format into the file, whatever rate the voice speaks at; the null
# sink takes the sound as fast as it comes.
cat >"$work/home/.asoundrc" <<ALSA
pcm.!default {
    type plug
    slave {
        pcm "speechfile"
        format S16_LE
        rate 22050
        channels 1
    }
}
pcm.speechfile {
    type file
    slave.pcm "null"
    file "$GALLOPA_SPEECH_OUT"
    format "raw"
}
ALSA

if [ -n "${GALLOPA_SOUND_SERVER:-}" ]; then
    output=pulse
    export PULSE_SERVER="$GALLOPA_SOUND_SERVER"
    unset GALLOPA_SPEECH_OUT
else
    output=alsa
fi
cat >"$work/config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "$work/log"
AudioOutputMethod "$output"
DefaultModule espeak-ng
DefaultLanguage "ja"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
CONF

socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
mkdir -p "$(dirname "$socket")"
HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    speech-dispatcher -d -t 0 -C "$work/config/speech-dispatcher" -P "$pid_file" \
    -c unix_socket -S "$socket" >"$work/log/start.log" 2>&1
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    sleep 0.1
done
if [ ! -S "$socket" ]; then
    echo "FAIL: speech-dispatcher did not start" >&2
    cat "$work/log/"* >&2 || true
    exit 1
fi
export SPEECHD_ADDRESS="unix_socket:$socket"
# Only the service speaks to the sound server: the command's own programs stay silent.
unset PULSE_SERVER

status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -n "${GALLOPA_SPEECH_DEBUG:-}" ]; then
    tail -n 40 "$work/log/"*.log >&2 || true
fi
exit "$status"
