# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# What the desktop tests share: a virtual screen with a window manager on it, the real game
# started in a home of its own, its framed window found and measured, the track picture
# found on the screen, and everything they start stopped again, with the folder they work
# in (`work`), when the script ends. Sourced; the script sets `game` (the program) first
# and counts what fails in `failures`.

pids=()
stop_all() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
    done
    for p in "${pids[@]}"; do
        wait "$p" 2>/dev/null || true
    done
    pids=()
}
work="$(mktemp -d)"
trap 'stop_all; rm -rf "$work"' EXIT
failures=0

# start_screen NAME SCREEN: a virtual screen of SCREEN pixels with openbox on it.
start_screen() {
    local name="$1" screen="$2"
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp \
        3>"$work/display" >"$work/$name-xvfb.log" 2>&1 &
    pids+=($!)
    local display
    read -r -t 20 display <"$work/display"
    export DISPLAY=":$display"
    openbox --sm-disable >"$work/$name-openbox.log" 2>&1 &
    pids+=($!)
    # The window manager owns the screen before the game maps its window.
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# start_game NAME SCALE [FOLDER]: the game in a home of its own, kept across restarts,
# started in FOLDER (a game folder) or in an empty one; sets game_pid. It meets none of
# the machine's desktop: no session bus (where a screen reader would switch the
# commentary on), a runtime folder of its own and no speech service, none to be started
# for it.
start_game() {
    local name="$1" scale="$2" home="$work/$1"
    local folder="${3:-$home/run}"
    mkdir -p "$folder" "$home/runtime"
    chmod 700 "$home/runtime"
    (cd "$folder" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
        XDG_RUNTIME_DIR="$home/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
        SPEECHD_ADDRESS="unix_socket:$home/runtime/speechd.sock" SPEECHD_CMD=/bin/false \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        exec "$game" >>"$work/$name-game.log" 2>&1) &
    game_pid=$!
    pids+=("$game_pid")
}

# find_window NAME [PID]: waits for the framed race window (of the game PID, when given);
# sets id, or fails.
find_window() {
    local name="$1" pid="${2:-}" extents="" found
    id=""
    for _ in $(seq 300); do
        if [ -n "$pid" ]; then
            found="$(xdotool search --all --onlyvisible --pid "$pid" --name '^GallopaVer2\.2$' 2>/dev/null || true)"
        else
            found="$(xdotool search --onlyvisible --name '^GallopaVer2\.2$' 2>/dev/null || true)"
        fi
        id="$(head -n1 <<<"$found")"
        if [ -n "$id" ]; then
            extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')"
            [ -n "$extents" ] && break
        fi
        sleep 0.1
    done
    if [ -z "$id" ] || [ -z "$extents" ]; then
        echo "FAIL $name: no framed race window"
        cat "$work/$name-game.log"
        id=""
        return 1
    fi
    sleep 1 # the window manager places the frame
}

# measure [ID]: the client (x, y, w, h) and the frame (fx, fy, fw, fh) of window ID, by
# default the race window id.
measure() {
    local window="${1:-$id}" info extents left right top bottom
    info="$(xwininfo -id "$window")"
    x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    w="$(sed -n 's/.*Width: *//p' <<<"$info")"
    h="$(sed -n 's/.*Height: *//p' <<<"$info")"
    extents="$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')"
    IFS=', ' read -r left right top bottom <<<"$extents"
    fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
}

# until_client WxH: waits up to five seconds for the client of window id to be WxH.
until_client() {
    for _ in $(seq 50); do
        measure
        [ "${w}x${h}" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# quit_game: 終了 (Ctrl+Q), as a player ends the game, and waits for it to end.
quit_game() {
    xdotool windowactivate --sync "$id" key --clearmodifiers ctrl+q
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    echo "the game did not end on Ctrl+Q"
    return 1
}

maximised() {
    xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT' &&
        xprop -id "$id" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'
}

# maximise NAME: the race window maximised by a double click on its title bar, as a
# player does it.
maximise() {
    measure
    xdotool mousemove $((x + w / 3)) $((y - (y - fy) / 2)) click --repeat 2 --delay 80 1
    for _ in $(seq 50); do
        maximised && break
        sleep 0.1
    done
    sleep 1
    measure
}

# pixel FILE X Y: the colour of one pixel of a picture, as "R,G,B".
pixel() {
    convert "$1" -format '%[fx:round(255*p{'"$2,$3"'}.r)],%[fx:round(255*p{'"$2,$3"'}.g)],%[fx:round(255*p{'"$2,$3"'}.b)]' info:
}

# The two greens of the ground outside the rail: plain turf and the darker squares of the
# mown lawn.
turf_colours="54,201,65 47,186,58"

# find_scene NAME SHOT: where the race window (measured) shows the track picture in the
# screenshot SHOT: the first row of the ground beside or on the track under the menu bar
# (top), the scene scale the game picks for the room, in whole thousandths, the size of
# the picture (pw, ph) and its offset in the client (ox, oy). Fails when there is no
# ground.
find_scene() {
    local name="$1" shot="$2" row
    top=""
    for row in $(seq "$y" $((y + 80))); do
        if [[ " $turf_colours " == *" $(pixel "$shot" $((x + 2)) "$row") "* ]]; then
            top="$row"
            break
        fi
    done
    if [ -z "$top" ]; then
        echo "FAIL $name: no turf beside the track"
        return 1
    fi
    room_h=$((y + h - top))
    scale="$(awk -v w="$w" -v h="$room_h" \
        'BEGIN { s = w / 1024; if (h / 712 < s) s = h / 712; printf "%.3f", int(s * 1000) / 1000 }')"
    pw="$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 * s + 0.5 }')"
    ph="$(awk -v s="$scale" 'BEGIN { printf "%d", 712 * s + 0.5 }')"
    ox=$(((w - pw) / 2)) oy=$(((room_h - ph) / 2))
}

# at X Y: the screen position of a pixel of the track picture, once find_scene has run.
at() {
    awk -v s="$scale" -v px="$1" -v py="$2" -v x0=$((x + ox)) -v y0=$((top + oy)) \
        'BEGIN { printf "%d %d", x0 + px * s + 0.5, y0 + py * s + 0.5 }'
}

# rect_at LEFT TOP WIDTH HEIGHT: the screen rectangle "x y w h" of a control laid out at
# those twips on the track.
rect_at() {
    awk -v s="$scale" -v l="$1" -v t="$2" -v cw="$3" -v ch="$4" -v x0=$((x + ox)) \
        -v y0=$((top + oy)) 'BEGIN {
            printf "%d %d %d %d", x0 + l / 15 * s, y0 + t / 15 * s, cw / 15 * s, ch / 15 * s }'
}
