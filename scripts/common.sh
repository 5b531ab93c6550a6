# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the set-up commands: Debian packages and the build folders.
# shellcheck shell=bash

GALLOPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages to build the game and play it on Debian 12. Its English comes from Qt's
# translation tools (lupdate and lrelease, with their CMake files). The race commentary speaks through
# Qt TextToSpeech and speech-dispatcher's espeak-ng voice; Debian's qt6-speech-dev needs
# qt6-declarative-dev for its CMake files but does not depend on it. The race's sounds
# play through Qt Multimedia, the player's record is charted by Qt Charts.
GALLOPA_PACKAGES=(
    cmake g++ ninja-build
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    fonts-noto-cjk
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin
    speech-dispatcher speech-dispatcher-espeak-ng
    qt6-multimedia-dev qt6-charts-dev
)

# Packages to make the Debian package: dpkg-shlibdeps works out its dependencies and
# dpkg-buildflags gives Debian's hardening flags, CPack asks `file` which of the installed
# files are programs, and Python writes the copyright file from the REUSE information.
GALLOPA_PACKAGE_PACKAGES=(dpkg-dev file python3)

# Packages only the tests need: the benchmarks, the picture program's SVG output, the
# checks of the desktop entry, the metainfo and the manual page, the private desktop
# session in which the game is played through the accessibility bus, the window manager
# and X tools with which the framed window is measured on small screens, sox to measure
# the race commentary's sound, PulseAudio (a server of the test's own with a null sink) to
# hear the race's sounds, and Debian's clang with its sanitizer and libFuzzer
# runtimes for the fuzz targets; lintian and reuse check the package and the licences.
GALLOPA_TEST_PACKAGES=(
    libbenchmark-dev qt6-svg-dev
    desktop-file-utils appstream man-db
    lintian reuse
    xvfb dbus at-spi2-core python3-pyatspi
    openbox xdotool x11-utils imagemagick
    sox
    pulseaudio pulseaudio-utils
    clang libclang-rt-dev
)

# Installs whichever of the given Debian packages are missing, through sudo when not root,
# saying which ones first.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing the Debian packages that are missing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build <build dir> <cmake options...>: configures (quick once cached),
# then builds incrementally.
configure_and_build() {
    local dir="$1"
    shift
    local generator=(-G Ninja)
    if [ -f "$dir/CMakeCache.txt" ]; then
        generator=()
    fi
    cmake -S "$GALLOPA_ROOT" -B "$dir" "${generator[@]}" "$@" >/dev/null
    cmake --build "$dir"
}

# The processes still running whose environment carries this run's mark
# (GALLOPA_TEST_RUN, exported by the test command and inherited by everything it starts,
# daemons a library spawns on its own included), this shell and its own helpers aside:
# one "pid command" line each. Another run on the same machine has a mark of its own.
leftover_processes() {
    local p pid
    for p in /proc/[0-9]*; do
        pid="${p#/proc/}"
        { [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ]; } && continue
        if grep -qzxF "GALLOPA_TEST_RUN=$GALLOPA_TEST_RUN" "$p/environ" 2>/dev/null; then
            echo "$pid $(tr '\0' ' ' 2>/dev/null <"$p/cmdline")"
        fi
    done
}

# Stops the processes of leftover_processes, by their ids; says which ones it found.
stop_leftovers() {
    local line pid
    while read -r line; do
        [ -n "$line" ] || continue
        pid="${line%% *}"
        echo "left running by this run: $line" >&2
        kill -KILL "$pid" 2>/dev/null || true
    done <<<"$(leftover_processes)"
}
