#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check_package.sh <gallopa_….deb>: checks the Debian package as Debian and a desktop would
# meet it. lintian finds no error and no warning, the desktop entry and the metainfo pass
# their validators, every file a desktop looks for is in the package, the copyright file
# and the changelog are Debian's machine-readable ones, the package runs nothing of its own
# when it is installed or removed (so a removal leaves the player's game folder and
# settings alone), and the program from the package answers --version with no display and,
# started in an unrelated folder, fills a fresh game folder in the data home.
set -euo pipefail

deb="$1"
app_id=org.gallopa.Gallopa
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
root="$work/root"

# What a desktop, a software centre, man and Debian look for, by the names they look for.
# Debian Policy puts games in /usr/games.
expected=(
    usr/games/gallopa
    usr/games/gallopa-analyse
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    usr/share/man/man6/gallopa.6.gz
    usr/share/man/man6/gallopa-analyse.6.gz
    usr/share/doc/gallopa/copyright
    usr/share/doc/gallopa/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "the package has no /$f"
done
while IFS= read -r f; do
    case "$f" in
    ./usr/games/* | ./usr/share/*) ;;
    ./usr/lib/*/gallopa/libgallopa_*.so) ;;
    *) fail "the package installs $f outside /usr/games, /usr/share and its modules' folder" ;;
    esac
done < <(cd "$root" && find . -type f)

for size in 16 22 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || continue
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}x$size icon is $(file -b "$icon")"
done
svg="$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
[ -f "$svg" ] && { file -b "$svg" | grep -q "SVG Scalable Vector Graphics image" ||
    fail "the scalable icon is $(file -b "$svg")"; }

desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
    grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
    grep -qx "Exec=/usr/games/gallopa" "$desktop" ||
        fail "the desktop entry does not start /usr/games/gallopa"
fi
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
        fail "the metainfo does not give the game's licence as GPL-3.0-or-later"
    grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" ||
        fail "the metainfo does not give its own licence as CC0-1.0"
    grep -q "<developer_name>Gallopa developers</developer_name>" "$metainfo" ||
        fail "the metainfo does not name the developer"
    # A software centre would fetch every screenshot; a reserved domain never answers.
    ! grep -E "<image>[^<]*\.(example|invalid|test|localhost)[/<]" "$metainfo" ||
        fail "the metainfo points at screenshots that do not exist"
fi
for page in gallopa gallopa-analyse; do
    [ -f "$root/usr/share/man/man6/$page.6.gz" ] || continue
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
        "$root/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "the manual page $page.6 has faults: $warnings"
done

# Debian's machine-readable copyright file, the whole tree under the project's licence, and
# the changelog of a native package, its latest entry the package's version.
copyright="$root/usr/share/doc/gallopa/copyright"
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" |
        grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "the copyright file is not in Debian's machine-readable format"
    grep -A2 -x "Files: \*" "$copyright" | grep -qx "License: GPL-3.0-or-later" ||
        fail "the copyright file does not put the whole tree under GPL-3.0-or-later"
    grep -A3 "desktop/$app_id.metainfo.xml" "$copyright" | grep -qx "License: CC0-1.0" ||
        fail "the copyright file does not put the metainfo under CC0-1.0"
fi
changelog="$root/usr/share/doc/gallopa/changelog.gz"
if [ -f "$changelog" ]; then
    zcat "$changelog" >"$work/changelog"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
        fail "the changelog's latest entry is not the package's version"
fi

# Debian's own verdict, pedantic tags included; errors and warnings fail. Informational
# and pedantic tags are shown, not counted.
lintian -EvIL +pedantic --tag-display-limit 0 --fail-on none "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian could not check the package: $(cat "$work/lintian.log")"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian finds errors or warnings"
grep -E '^[IPX]: ' "$work/lintian.log" || true

# Installing and removing must not touch anyone's home: no maintainer scripts at all.
for script in preinst postinst prerm postrm config; do
    [ ! -e "$work/control/$script" ] || fail "the package has a $script script"
done

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = gallopa ] || fail "the package is called $(control Package)"
[ "$(control Section)" = games ] || fail "the package's section is $(control Section)"
for needed in libqt6widgets6 libc6 fonts-noto-cjk libqt6texttospeech6; do
    control Depends | grep -q "\b$needed\b" || fail "the package does not depend on $needed"
done
# The race commentary's voice: the game speaks through it when it is there.
for voice in qt6-speech-speechd-plugin speech-dispatcher-espeak-ng; do
    control Recommends | grep -q "\b$voice\b" || fail "the package does not recommend $voice"
done

# The modules the game loads when the player first needs them: where the installed program
# looks for them, each loading with every library it needs and showing its one entry.
modules="$(strings "$root/usr/games/gallopa" | grep -x '\.\./lib/[^/]*/gallopa' || true)"
if [ -z "$modules" ]; then
    fail "the program names no folder of modules beside it"
else
    modules="$(cd "$root/usr/games/$modules" 2>/dev/null && pwd)" ||
        fail "the program looks for its modules in a folder the package does not have"
    for entry in gallopa_sounds:gallopa_desktop_sounds gallopa_chart:gallopa_purse_chart; do
        module="$modules/lib${entry%%:*}.so"
        [ -f "$module" ] || { fail "the package has no module ${entry%%:*}"; continue; }
        python3 -c 'import ctypes, os, sys; getattr(ctypes.CDLL(sys.argv[1], os.RTLD_NOW), sys.argv[2])' \
            "$module" "${entry#*:}" 2>"$work/module.log" ||
            fail "the module ${entry%%:*} does not load: $(cat "$work/module.log")"
    done
fi
for needed in libqt6multimedia6 libqt6charts6; do
    control Depends | grep -q "\b$needed\b" || fail "the package does not depend on $needed"
done

# The program as installed, with no display and no Qt platform chosen.
version="$(control Version)"
for program in gallopa gallopa-analyse; do
    answer="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/$program" --version)" ||
        fail "$program --version from the package exits with $?"
    [ "$answer" = "$program $version" ] ||
        fail "$program --version says '$answer', the package is $version"
done
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo has no release $version"

# Started in an empty folder with a fresh home, the game makes its folder in the data home
# from the starter horses it carries, and leaves the folder it was started in alone.
mkdir -p "$work/home" "$work/elsewhere"
(
    cd "$work/elsewhere"
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
        QT_QPA_PLATFORM=offscreen "$root/usr/games/gallopa" >"$work/run.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -f "$work/home/.local/share/gallopa/DEFAULT.UMA" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
)
game="$work/home/.local/share/gallopa"
[ -f "$game/DEFAULT.UMA" ] || fail "the installed game made no game folder: $(cat "$work/run.log")"
horses="$(find "$game" -maxdepth 1 -iname '*.HOR' | wc -l)"
[ "$horses" -gt 0 ] || fail "the new game folder holds no horse files"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started in"

if [ "$failures" -ne 0 ]; then
    echo "$deb: $failures faults"
    exit 1
fi
echo "$deb: lintian, desktop entry, metainfo, icons, manual pages, copyright, changelog and program all good"
