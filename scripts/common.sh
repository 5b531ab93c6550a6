# Shared by the two set-up commands: Debian packages and the build folders.
# shellcheck shell=bash

GALLOPA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages to build the game, run it and run its tests on Debian 12.
GALLOPA_PACKAGES=(
    cmake g++ ninja-build
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libbenchmark-dev
    fonts-noto-cjk
)

# What only the test command needs on top: Debian's clang and its sanitizer and
# libFuzzer runtimes, for the fuzz targets.
GALLOPA_TEST_PACKAGES=(
    clang libclang-rt-dev
)

# Installs whichever of the given Debian packages are missing, through sudo when not root.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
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
