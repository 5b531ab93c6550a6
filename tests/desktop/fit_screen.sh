#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real game on virtual screens of several sizes and scale factors, under a
# window manager that draws frames, and checks that the framed race window lies wholly
# inside the screen, shrunk only where it would not fit. On a 1920x1080 screen it then
# lets the window grow: resized and maximised as a player does it, the scene scaled
# alike and centred on turf, the 出走馬 button found and pressed where it is shown, and
# the size the player left it at back after a restart. With a folder as the second
# argument it leaves a screenshot of each screen there (ImageMagick's import), taken
# after 出走馬 was clicked.
# Usage: fit_screen.sh GALLOPA [SCREENSHOT_FOLDER]
set -euo pipefail

game="$(realpath "$1")"
shots="${2:-}"
work="$(mktemp -d)"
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

# start_game NAME SCALE: the game in a home of its own, kept across restarts; sets
# game_pid. It meets none of the machine's desktop: no session bus (where a screen reader
# would switch the commentary on), a runtime folder of its own and no speech service,
# none to be started for it.
start_game() {
    local name="$1" scale="$2"
    local home="$work/$name"
    mkdir -p "$home/run" "$home/runtime"
    chmod 700 "$home/runtime"
    (cd "$home/run" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
        XDG_RUNTIME_DIR="$home/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
        SPEECHD_ADDRESS="unix_socket:$home/runtime/speechd.sock" SPEECHD_CMD=/bin/false \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        exec "$game" >>"$work/$name-game.log" 2>&1) &
    game_pid=$!
    pids+=("$game_pid")
}

# find_window NAME: waits for the framed race window; sets id, or fails.
find_window() {
    local name="$1" extents=""
    id=""
    for _ in $(seq 300); do
        id="$(xdotool search --onlyvisible --name '^GallopaVer2\.2$' 2>/dev/null | head -n1 || true)"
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

# measure: the client (x, y, w, h) and the frame (fx, fy, fw, fh) of window id.
measure() {
    local info extents left right top bottom
    info="$(xwininfo -id "$id")"
    x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    w="$(sed -n 's/.*Width: *//p' <<<"$info")"
    h="$(sed -n 's/.*Height: *//p' <<<"$info")"
    extents="$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')"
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

# pixel FILE X Y: the colour of one pixel of a picture, as "R,G,B".
pixel() {
    convert "$1" -format '%[fx:round(255*p{'"$2,$3"'}.r)],%[fx:round(255*p{'"$2,$3"'}.g)],%[fx:round(255*p{'"$2,$3"'}.b)]' info:
}

# check_screen NAME SCREEN SCALE EXPECT: EXPECT is "unscaled" (the client is the track's
# 1024 pixels wide) or "fitted" (shrunk, framed inside the screen).
check_screen() {
    local name="$1" screen="$2" scale="$3" expect="$4"
    start_screen "$name" "$screen"
    start_game "$name" "$scale"
    if ! find_window "$name"; then
        failures=$((failures + 1))
        stop_all
        return
    fi
    local x y w h fx fy fw fh sw="${screen%x*}" sh="${screen#*x}"
    measure
    echo "$name: screen ${screen} at scale $scale: client ${w}x${h} at ($x,$y)," \
        "frame ${fw}x${fh} at ($fx,$fy)"
    local ok=1
    if [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + fw)) -gt "$sw" ] ||
        [ $((fy + fh)) -gt "$sh" ]; then
        echo "FAIL $name: the framed window sticks out of the ${screen} screen"
        ok=0
    fi
    local device_width
    device_width="$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 * s }')"
    if [ "$expect" = unscaled ] && [ "$w" -ne "$device_width" ]; then
        echo "FAIL $name: the client is $w pixels wide, not the unscaled $device_width"
        ok=0
    fi
    if [ "$expect" = fitted ] && [ "$w" -ge "$device_width" ]; then
        echo "FAIL $name: the client is $w pixels wide, not shrunk below $device_width"
        ok=0
    fi

    # 出走馬 clicked where it shows: the track fills the client under the menu bar, the
    # button's centre sits at twips (7507, 6247) of the track.
    local track_h bx by
    track_h=$((w * 712 / 1024))
    bx=$((x + w * 7507 / 15360))
    by=$((y + h - track_h + track_h * 6247 / 10680))
    xdotool mousemove "$bx" "$by" click 1
    sleep 1
    if [ -n "$shots" ]; then
        mkdir -p "$shots"
        import -window root "$shots/$name.png"
    fi
    [ "$ok" -eq 1 ] || failures=$((failures + 1))
    stop_all
}

# check_growing NAME SCREEN: the window resized, restarted, maximised and restarted.
check_growing() {
    local name="$1" screen="$2"
    local sw="${screen%x*}" sh="${screen#*x}" x y w h fx fy fw fh ok=1
    start_screen "$name" "$screen"
    start_game "$name" 1
    if ! find_window "$name"; then
        failures=$((failures + 1))
        stop_all
        return
    fi

    # Dragged larger, as a player resizes it, then the game ended and started again.
    xdotool windowsize "$id" 1400 1000
    if ! until_client 1400x1000; then
        echo "FAIL $name: the race window cannot be resized (client ${w}x${h})"
        ok=0
    fi
    quit_game
    start_game "$name" 1
    find_window "$name"
    measure
    echo "$name: resized to 1400x1000 and restarted: client ${w}x${h} at ($x,$y)"
    if [ "${w}x${h}" != 1400x1000 ]; then
        echo "FAIL $name: the restarted window is ${w}x${h}, not the 1400x1000 it was left at"
        ok=0
    fi

    # Maximised by a double click on its title bar.
    measure
    xdotool mousemove $((x + w / 3)) $((y - (y - fy) / 2)) click --repeat 2 --delay 80 1
    for _ in $(seq 50); do
        maximised && break
        sleep 0.1
    done
    sleep 1
    measure
    echo "$name: maximised: client ${w}x${h} at ($x,$y), frame ${fw}x${fh} at ($fx,$fy)"
    if ! maximised || [ "$fx" -ne 0 ] || [ "$fy" -ne 0 ] || [ "$fw" -ne "$sw" ] ||
        [ "$fh" -ne "$sh" ]; then
        echo "FAIL $name: the maximised window does not fill the ${screen} screen"
        ok=0
    fi

    # The scene: the first turf row in the left margin is the top of the track under the
    # menu bar; the picture is scaled to the room in whole thousandths, centred.
    local shot="$work/$name-maximised.png" top="" row
    import -window root "$shot"
    for row in $(seq "$y" $((y + 80))); do
        if [ "$(pixel "$shot" $((x + 2)) "$row")" = 54,201,65 ]; then
            top="$row"
            break
        fi
    done
    if [ -z "$top" ]; then
        echo "FAIL $name: no turf margin beside the track"
        failures=$((failures + 1))
        stop_all
        return
    fi
    local room_h=$((y + h - top)) scale pw ph ox oy
    scale="$(awk -v w="$w" -v h="$room_h" \
        'BEGIN { s = w / 1024; if (h / 712 < s) s = h / 712; printf "%.3f", int(s * 1000) / 1000 }')"
    pw="$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 * s + 0.5 }')"
    ph="$(awk -v s="$scale" 'BEGIN { printf "%d", 712 * s + 0.5 }')"
    ox=$(((w - pw) / 2)) oy=$(((room_h - ph) / 2))
    echo "$name: the track ${w}x${room_h} under the menu bar: scale $scale, picture ${pw}x${ph} at (+$ox,+$oy)"
    at() { # at X Y: the screen position of a pixel of the track picture
        awk -v s="$scale" -v px="$1" -v py="$2" -v x0=$((x + ox)) -v y0=$((top + oy)) \
            'BEGIN { printf "%d %d", x0 + px * s + 0.5, y0 + py * s + 0.5 }'
    }
    local margin
    margin="$(convert "$shot" -crop "1x${room_h}+$((x + ox / 2))+$top" -unique-colors txt:- |
        grep -c '^[0-9]' || true)"
    if [ "$ox" -lt 100 ] || [ "$margin" -ne 1 ] ||
        [ "$(pixel "$shot" $((x + ox / 2)) $((top + room_h / 2)))" != 54,201,65 ]; then
        echo "FAIL $name: the margins beside the scaled track are not plain turf"
        ok=0
    fi
    # The finishing post and the infield, where the scaled picture puts them.
    local px py
    read -r px py <<<"$(at 703 438)"
    if [ "$(pixel "$shot" "$px" "$py")" != 16,16,16 ]; then
        echo "FAIL $name: the finishing post is not at ($px,$py) on the scaled track"
        ok=0
    fi
    read -r px py <<<"$(at 180 356)"
    if [ "$(pixel "$shot" "$px" "$py")" != 159,142,96 ]; then
        echo "FAIL $name: the infield is not at ($px,$py) on the scaled track"
        ok=0
    fi

    # 出走馬 pressed where the scaled scene shows it: the race card appears, its first
    # name in the row of frame 1, twips (600, 120, 2295, 375), in the text colour.
    read -r px py <<<"$(at 500.47 416.47)"
    xdotool mousemove "$px" "$py" click 1
    sleep 1
    import -window root "$shot"
    local nx ny nw nh dark
    read -r nx ny <<<"$(at 40 8)"
    nw="$(awk -v s="$scale" 'BEGIN { printf "%d", 153 * s }')"
    nh="$(awk -v s="$scale" 'BEGIN { printf "%d", 25 * s }')"
    dark="$(convert "$shot" -crop "${nw}x${nh}+$nx+$ny" -colorspace Gray -threshold 30% \
        -negate -format '%[fx:int(mean*w*h)]' info:)"
    echo "$name: 出走馬 clicked at ($px,$py): $dark dark pixels in the first name of the card"
    if [ "$dark" -lt 20 ]; then
        echo "FAIL $name: no race card after 出走馬 was clicked where the scaled scene shows it"
        ok=0
    fi
    if [ -n "$shots" ]; then
        mkdir -p "$shots"
        cp "$shot" "$shots/$name.png"
    fi

    # Ended maximised, it comes back maximised.
    quit_game
    start_game "$name" 1
    find_window "$name"
    measure
    echo "$name: restarted: client ${w}x${h} at ($x,$y), frame ${fw}x${fh} at ($fx,$fy)"
    if ! maximised || [ "$fw" -ne "$sw" ] || [ "$fh" -ne "$sh" ]; then
        echo "FAIL $name: the window left maximised does not come back maximised"
        ok=0
    fi
    [ "$ok" -eq 1 ] || failures=$((failures + 1))
    stop_all
}

check_screen large-1x 1920x1080 1 unscaled
check_screen small-2x 1280x1024 2 fitted
check_screen wide-2x 1280x720 2 fitted
check_growing maximised-1920x1080 1920x1080

if [ "$failures" -ne 0 ]; then
    echo "$failures screen(s) failed"
    exit 1
fi
echo "the race window fits every screen and grows on a large one"
