#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real game on virtual screens of several sizes and scale factors, under a
# window manager that draws frames, and checks that the framed race window lies wholly
# inside the screen, shrunk only where it would not fit. On a 1920x1080 screen it then
# lets the window grow: resized and maximised as a player does it, the scene scaled
# alike and centred, the lawn going on into the margins, the 出走馬 button found and pressed where it is shown, and
# the size the player left it at back after a restart. With a folder as the second
# argument it leaves a screenshot of each screen there (ImageMagick's import), taken
# after 出走馬 was clicked.
# Usage: fit_screen.sh GALLOPA [SCREENSHOT_FOLDER]
set -euo pipefail

game="$(realpath "$1")"
shots="${2:-}"
# shellcheck source=tests/desktop/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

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
    maximise
    echo "$name: maximised: client ${w}x${h} at ($x,$y), frame ${fw}x${fh} at ($fx,$fy)"
    if ! maximised || [ "$fx" -ne 0 ] || [ "$fy" -ne 0 ] || [ "$fw" -ne "$sw" ] ||
        [ "$fh" -ne "$sh" ]; then
        echo "FAIL $name: the maximised window does not fill the ${screen} screen"
        ok=0
    fi

    # The scene: the first turf row in the left margin is the top of the track under the
    # menu bar; the picture is scaled to the room in whole thousandths, centred.
    local shot="$work/$name-maximised.png" top room_h scale pw ph ox oy
    import -window root "$shot"
    if ! find_scene "$name" "$shot"; then
        failures=$((failures + 1))
        stop_all
        return
    fi
    echo "$name: the track ${w}x${room_h} under the menu bar: scale $scale, picture ${pw}x${ph} at (+$ox,+$oy)"
    # The margins are the lawn outside the rail going on: its two greens, its darker
    # squares of 12 picture pixels on the picture's own grid, the square the right edge
    # cuts through finished beside it (below the plain turf of the race card and the frame
    # buttons, which goes on plain).
    local colours px py sx sy want
    colours="$(convert "$shot" -crop "1x${room_h}+$((x + ox / 2))+$top" -unique-colors \
        -depth 8 txt:- | grep -o 'srgb([0-9,]*)' | tr -d 'srgb()' | sort | tr '\n' ' ')"
    if [ "$ox" -lt 100 ] || [ "$colours" != "47,186,58 54,201,65 " ]; then
        echo "FAIL $name: the margins beside the scaled track are not the lawn's two greens ($colours)"
        ok=0
    fi
    for sy in $(seq 258 84 700); do
        for sx in -6 -18 -30 1027 1039; do
            want=54,201,65
            if [ $(( ( (sx + 1200) / 12 + sy / 12) % 2 )) -eq 0 ]; then
                want=47,186,58
            fi
            read -r px py <<<"$(at "$sx" "$sy")"
            if [ "$(pixel "$shot" "$px" "$py")" != "$want" ]; then
                echo "FAIL $name: the margin at ($px,$py) breaks the lawn's squares"
                ok=0
            fi
        done
    done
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
