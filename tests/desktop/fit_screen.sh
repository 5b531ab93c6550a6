#!/usr/bin/env bash
# Starts the real game on virtual screens of several sizes and scale factors, under a
# window manager that draws frames, and checks that the framed race window lies wholly
# inside the screen, shrunk only where it would not fit. With a folder as the second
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

# check_screen NAME SCREEN SCALE EXPECT: EXPECT is "unscaled" (the client is the track's
# 1024 pixels wide) or "fitted" (shrunk, framed inside the screen).
check_screen() {
    local name="$1" screen="$2" scale="$3" expect="$4"
    local home="$work/$name"
    mkdir -p "$home/run"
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
    (cd "$home/run" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        exec "$game" >"$work/$name-game.log" 2>&1) &
    pids+=($!)

    local id="" extents=""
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
        failures=$((failures + 1))
        stop_all
        return
    fi
    sleep 1 # the window manager places the frame
    local info x y w h left right top bottom sw sh
    info="$(xwininfo -id "$id")"
    x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    w="$(sed -n 's/.*Width: *//p' <<<"$info")"
    h="$(sed -n 's/.*Height: *//p' <<<"$info")"
    IFS=', ' read -r left right top bottom <<<"$extents"
    sw="${screen%x*}"
    sh="${screen#*x}"
    local fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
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

check_screen large-1x 1920x1080 1 unscaled
check_screen small-2x 1280x1024 2 fitted
check_screen wide-2x 1280x720 2 fitted

if [ "$failures" -ne 0 ]; then
    echo "$failures screen(s) failed"
    exit 1
fi
echo "the race window fits every screen"
