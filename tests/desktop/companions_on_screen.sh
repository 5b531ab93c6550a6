#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real game under a window manager that draws frames and plays as the player
# does, with the mouse and the keyboard: on a 1280x720 screen, and maximised on a 1920x1080
# one, a card is drawn, a ticket bought and the race started, and 「馬券....」 and
# 「オッズ表....」 are opened during the race. Both must belong to the race window (its
# transient windows), lie inside the screen, off each other and off the race card, the
# frame buttons, the places, the purse and the race buttons, and, after a click on the
# track has made the race window the active one, still stand above it; when another
# program's window has come in front and the race window is brought back, they must come
# along. The bet window must leave the race buttons in sight. Then a second start on the
# same folder, while
# another game's window is in front, must bring the first game's window to the front and
# make it the active one, and change no file. With a folder as the second argument it
# leaves there a screenshot of each screen with the two windows open, and one after the
# click on the track.
# Usage: companions_on_screen.sh GALLOPA [SCREENSHOT_FOLDER]
set -euo pipefail

game="$(realpath "$1")"
shots="${2:-}"
# shellcheck source=tests/desktop/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# window_of PID TITLE: the shown window of the game process PID with that title, if any.
window_of() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n1 || true
}

# until_window PID TITLE: waits for it; sets found.
until_window() {
    found=""
    for _ in $(seq 50); do
        found="$(window_of "$1" "$2")"
        [ -n "$found" ] && return 0
        sleep 0.1
    done
    return 1
}

# information_entry N: entry N (from 0) of 「情報....」, chosen with the keyboard in the
# race window: Alt takes the menu bar, the arrows walk to the entry.
information_entry() {
    xdotool windowactivate --sync "$id"
    xdotool key --clearmodifiers alt
    sleep 0.3
    xdotool key Right Right Right Down
    for _ in $(seq "$1"); do
        xdotool key Down
    done
    xdotool key Return
    sleep 1
}

# frame_of WINDOW: "x y w h" of the framed window.
frame_of() {
    local x y w h fx fy fw fh
    measure "$1"
    echo "$fx $fy $fw $fh"
}

# overlap A B: true when the rectangles "x y w h" A and B share a pixel.
overlap() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$1"
    read -r bx by bw bh <<<"$2"
    [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] &&
        [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}

# inside A SW SH: true when the rectangle A lies inside a screen of SW x SH.
inside() {
    local ax ay aw ah
    read -r ax ay aw ah <<<"$1"
    [ "$ax" -ge 0 ] && [ "$ay" -ge 0 ] && [ $((ax + aw)) -le "$2" ] && [ $((ay + ah)) -le "$3" ]
}

# above WINDOW BELOW: true when WINDOW stands above BELOW in the window manager's stacking.
above() {
    local order w b
    order="$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ' ' | tr ',' '\n')"
    w="$(grep -n -x "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)"
    b="$(grep -n -x "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)"
    [ -n "$w" ] && [ -n "$b" ] && [ "$w" -gt "$b" ]
}

active_window() {
    printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')"
}

transient_for() {
    printf '%d' "$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" 2>/dev/null || echo 0
}

# The race window's controls the two windows must leave in sight, in twips: the race
# card's rows, the frame buttons, the places, the purse and both race buttons.
sights=(
    "card 600 120 10215 2160"
    "frame-buttons 10920 120 4215 375"
    "places 3720 4320 2655 1335"
    "lblMoney 3600 6240 2655 375"
    "cmdRace 6720 6000 1575 495"
    "cmdRace2 8400 6000 1575 495"
)

# check_companions NAME SCREEN [maximised]
check_companions() {
    local name="$1" screen="$2" how="${3:-}"
    local sw="${screen%x*}" sh="${screen#*x}" x y w h fx fy fw fh ok=1
    start_screen "$name" "$screen"
    start_game "$name" 1
    if ! find_window "$name" "$game_pid"; then
        failures=$((failures + 1))
        stop_all
        return
    fi
    if [ "$how" = maximised ]; then
        maximise
        maximised || {
            echo "FAIL $name: the race window does not maximise"
            ok=0
        }
    fi
    measure
    local shot="$work/$name.png" top room_h scale pw ph ox oy px py
    import -window root "$shot"
    if ! find_scene "$name" "$shot"; then
        failures=$((failures + 1))
        stop_all
        return
    fi

    # 出走馬, a ticket bought in bet window 1 with the keyboard (its first ticket and
    # Bet), then 発走: the race button, or on a 1600M card the course button beside it.
    read -r px py <<<"$(at 500.47 416.47)"
    xdotool mousemove "$px" "$py" click 1
    sleep 1
    read -r px py <<<"$(at 748.5 20.5)"
    xdotool mousemove "$px" "$py" click 1
    if until_window "$game_pid" 'Bet On\.\.\.'; then
        local bet="$found" part
        for part in "${sights[@]: -2}"; do
            read -r label l t cw ch <<<"$part"
            if overlap "$(frame_of "$bet")" "$(rect_at "$l" "$t" "$cw" "$ch")"; then
                echo "FAIL $name: the bet window covers $label"
                ok=0
            fi
        done
        xdotool windowactivate --sync "$bet" key space
        sleep 0.3
        xdotool key Return
        sleep 0.5
    else
        echo "FAIL $name: no bet window after a click on frame button 1"
        ok=0
    fi
    read -r px py <<<"$(at 500.47 416.47)"
    xdotool mousemove "$px" "$py" click 1
    read -r px py <<<"$(at 612.47 416.47)"
    xdotool mousemove "$px" "$py" click 1
    sleep 0.5

    # 馬券.... and オッズ表.... during the race.
    information_entry 4
    information_entry 5
    local holder board
    holder="$(window_of "$game_pid" '馬券')"
    board="$(window_of "$game_pid" 'Odds')"
    if [ -z "$holder" ] || [ -z "$board" ]; then
        echo "FAIL $name: 馬券 or Odds did not open"
        failures=$((failures + 1))
        stop_all
        return
    fi
    local view frame label l t cw ch
    for view in "$holder" "$board"; do
        frame="$(frame_of "$view")"
        echo "$name: $(xdotool getwindowname "$view") framed at ${frame// /,}"
        if [ "$(transient_for "$view")" != "$id" ]; then
            echo "FAIL $name: $(xdotool getwindowname "$view") is not the race window's"
            ok=0
        fi
        if ! inside "$frame" "$sw" "$sh"; then
            echo "FAIL $name: $(xdotool getwindowname "$view") sticks out of the screen"
            ok=0
        fi
        for part in "${sights[@]}"; do
            read -r label l t cw ch <<<"$part"
            if overlap "$frame" "$(rect_at "$l" "$t" "$cw" "$ch")"; then
                echo "FAIL $name: $(xdotool getwindowname "$view") covers $label"
                ok=0
            fi
        done
    done
    if overlap "$(frame_of "$holder")" "$(frame_of "$board")"; then
        echo "FAIL $name: 馬券 and Odds lie on each other"
        ok=0
    fi
    if [ -n "$shots" ]; then
        mkdir -p "$shots"
        import -window root "$shots/companions-$name.png"
    fi

    # A click on the turf of the left-hand bend makes the race window the active one; the
    # two stay above it.
    read -r px py <<<"$(at 40 420)"
    xdotool mousemove "$px" "$py" click 1
    sleep 1
    if [ "$(active_window)" != "$id" ]; then
        echo "FAIL $name: the click on the track did not make the race window active"
        ok=0
    fi
    for view in "$holder" "$board"; do
        if ! above "$view" "$id"; then
            echo "FAIL $name: $(xdotool getwindowname "$view") went behind the race window"
            ok=0
        fi
    done
    if [ -n "$shots" ]; then
        import -window root "$shots/companions-$name-after-click.png"
    fi

    # Another program's window comes up in front of all three; the race window brought
    # back to the front, as its task bar entry does it, brings the two along.
    local race="$id" other
    start_game "$name-other" 1
    if find_window "$name-other" "$game_pid"; then
        other="$id"
        id="$race"
        if above "$holder" "$other"; then
            echo "FAIL $name: the other window did not come up in front of 馬券"
            ok=0
        fi
        xdotool windowactivate --sync "$race"
        sleep 1
        for view in "$holder" "$board"; do
            if ! above "$view" "$race" || ! above "$race" "$other"; then
                echo "FAIL $name: $(xdotool getwindowname "$view") did not come to the front with the race window"
                ok=0
            fi
        done
    else
        id="$race"
        ok=0
    fi
    [ "$ok" -eq 1 ] && echo "$name: both windows beside the track, above it after a click, and forward with it"
    [ "$ok" -eq 1 ] || failures=$((failures + 1))
    stop_all
}

# The files of a game's home: its game folder, settings, preferences and state.
files_of() {
    find "$work/$1" -type f -exec md5sum {} + | sort
}

# check_second_start NAME SCREEN
check_second_start() {
    local name="$1" screen="$2" ok=1 first other before status=0
    start_screen "$name" "$screen"
    start_game "$name" 1
    local first_pid="$game_pid"
    find_window "$name" "$first_pid" || {
        failures=$((failures + 1))
        stop_all
        return
    }
    first="$id"
    # Another game, on a folder of its own, comes up in front of it.
    start_game "$name-other" 1
    find_window "$name-other" "$game_pid" || {
        failures=$((failures + 1))
        stop_all
        return
    }
    other="$id"
    if [ "$(active_window)" != "$other" ] || above "$first" "$other"; then
        echo "FAIL $name: the other game did not come up in front"
        ok=0
    fi
    before="$(files_of "$name")"

    # Started again on the first game's folder: its box, answered with Enter.
    start_game "$name" 1
    local second_pid="$game_pid"
    if until_window "$second_pid" '警告'; then
        xdotool windowactivate --sync "$found" key Return
    else
        echo "FAIL $name: the second start showed no box"
        ok=0
    fi
    wait "$second_pid" || status=$?
    sleep 1
    if [ "$status" -ne 1 ]; then
        echo "FAIL $name: the second start ended with status $status, not 1"
        ok=0
    fi
    if [ "$(active_window)" != "$first" ] || ! above "$first" "$other"; then
        echo "FAIL $name: the first game's window was not brought to the front"
        ok=0
    fi
    if [ "$(files_of "$name")" != "$before" ]; then
        echo "FAIL $name: the second start changed a file"
        diff <(echo "$before") <(files_of "$name") || true
        ok=0
    fi
    [ "$ok" -eq 1 ] && echo "$name: the second start brought the first game's window to the front"
    [ "$ok" -eq 1 ] || failures=$((failures + 1))
    stop_all
}

check_companions 1280x720 1280x720
check_companions maximised-1920x1080 1920x1080 maximised
check_second_start second-start 1280x720

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "the windows beside the race window stay with it, and a second start brings it forward"
