#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's weight on a real X display, beside its floors, measured in one run:
#   start-up   from exec to the mapped window, and the resident set then, for the game
#              over the 14 starter horses and over 30 000 horse files, a bare window and
#              a bare window showing the game's Japanese face (bench_first_map)
#   racing     processor time, repainted rectangles and images sent to the X server a
#              period, at the window's size and at 1920 x 1080, beside a plain Qt window
#              moving six labels through the same places (bench_repaint)
#   analysis   the wall time of gallopa-analyse for 4096 races, and for 1 000 000 races
#              on all cores against one thread running a core's share of them, and
#              against as many such one-thread runs at once
# Every figure is the median of ROUNDS runs (default 9); the programs take turns, round
# by round, so a machine that gets busier falls on all of them alike.
#
#   bench/desktop/measure.sh BUILD [BEFORE_BUILD] [ROUNDS]
#
# BUILD is a build folder (RelWithDebInfo, the benchmarks built); with BEFORE_BUILD the
# game of both is measured, side by side, against the floors of BUILD. Xvfb runs on a
# display of its own, without a window manager, and everything runs in a folder of its own.
set -euo pipefail

build="$(cd "$1" && pwd)"
before="${2:+$(cd "$2" && pwd)}"
rounds="${3:-9}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d /tmp/gallopa-measure.XXXXXX)"
pids=()
stop_all() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap 'stop_all; rm -rf "$work"' EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <"$work/display"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/run"
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The starter folder, and the same with 29 986 more horses beside its 14.
mkdir -p "$work/g14" "$work/g30000"
cp "$root"/data/*.HOR "$root"/data/*.UMA "$root"/data/*.DAT "$work/g14/"
cp "$work"/g14/* "$work/g30000/"
python3 - "$work/g30000" "$root/data/HAYATE.HOR" <<'EOF'
import sys
horse = open(sys.argv[2], 'rb').read()
for i in range(30000 - 14):
    open(f'{sys.argv[1]}/U{i:05d}.HOR', 'wb').write(horse)
EOF

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# start NAME DIR PROGRAM...: one start, its figures appended to NAME's list.
start() {
    local name="$1" dir="$2"
    shift 2
    rm -rf "$XDG_STATE_HOME/gallopa" "$dir/.gallopa.lock"
    (cd "$dir" && "$build/bench/bench_first_map" --settle 300 -- "$@") >>"$work/$name.runs"
}

games=(after)
declare -A game_of=([after]="$build/app/gallopa")
if [ -n "$before" ]; then
    games=(before after)
    game_of[before]="$before/app/gallopa"
fi

echo "== start-up, ${rounds} rounds"
for _ in $(seq "$rounds"); do
    for g in "${games[@]}"; do
        start "$g-14" "$work/g14" "${game_of[$g]}"
        start "$g-30000" "$work/g30000" "${game_of[$g]}"
    done
    start japanese "$work" "$build/bench/bench_bare_window" --japanese
    start bare "$work" "$build/bench/bench_bare_window"
done
figure() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$work/$1.runs" | median; }
printf '%-16s %10s %10s\n' program map_ms rss_MB
for n in "${games[@]/%/-14}" "${games[@]/%/-30000}" japanese bare; do
    printf '%-16s %10s %10.1f\n' "$n" "$(figure "$n" map_ms)" "$(echo "$(figure "$n" rss_kb) / 1024" | bc -l)"
done

echo "== racing (median of ${rounds} races a size)"
for g in "${games[@]}"; do
    b="$build"
    [ "$g" = before ] && b="$before"
    echo "-- $g"
    "$b/bench/bench_repaint" --benchmark_repetitions="$rounds" \
        --benchmark_report_aggregates_only=true 2>/dev/null | sed -n '/^figure/,$p'
done

echo "== analysis: gallopa-analyse over six starter horses (median wall seconds)"
horses=("$work"/g14/{AOZORA,HAYATE,KINNO,KOHAKU,MINAMO,OBORO}.HOR)
threads="$(nproc)"
wall() { /usr/bin/time -f %e -o "$work/time" "$@" >/dev/null 2>&1 && cat "$work/time"; }
for g in "${games[@]}"; do
    a="${game_of[$g]%/gallopa}/gallopa-analyse"
    for _ in $(seq "$rounds"); do
        wall "$a" --seed 1 --races 4096 "${horses[@]}" >>"$work/$g-4096.runs"
        wall "$a" --seed 1 --races 1000000 --threads "$threads" "${horses[@]}" >>"$work/$g-all.runs"
        wall "$a" --seed 1 --races $((1000000 / threads)) --threads 1 "${horses[@]}" >>"$work/$g-one.runs"
        # The floor of the many-thread run: as many one-thread runs of a share at once,
        # which the machine's own scaling slows just as it slows the threads.
        start_ns="$(date +%s%N)"
        batch=()
        for s in $(seq "$threads"); do
            "$a" --seed "$s" --races $((1000000 / threads)) --threads 1 "${horses[@]}" >/dev/null 2>&1 &
            batch+=($!)
        done
        wait "${batch[@]}"
        echo "scale=3; ($(date +%s%N) - $start_ns) / 1000000000" | bc -l >>"$work/$g-many.runs"
    done
    all="$(median <"$work/$g-all.runs")"
    one="$(median <"$work/$g-one.runs")"
    many="$(median <"$work/$g-many.runs")"
    echo "$g: 4096 races $(median <"$work/$g-4096.runs") s;" \
        "1 000 000 races on $threads threads $all s against $one s for a thread's share on one:" \
        "$(echo "scale=2; $all / $one" | bc -l) of the one-thread rate x $threads;" \
        "$threads one-thread runs of a share at once: $many s"
done
