#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check_reuse.sh [SOURCE_DIR]: `reuse lint` over the project, so every file states its
# copyright and licence, in its header or through REUSE.toml.
#
# Debian 12's reuse (1.1) predates REUSE.toml and reads .reuse/dep5 instead. For it the
# files git knows are linted in a copy that holds REUSE.toml's annotations as .reuse/dep5,
# written by the same script that writes the package's copyright file; a reuse that reads
# REUSE.toml lints the tree itself.
set -euo pipefail

source_dir="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)"
version="$(reuse --version | grep -o '[0-9][0-9.]*' | head -n 1)"
if [ "${version%%.*}" -ge 3 ]; then
    exec reuse --root "$source_dir" lint
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(
    cd "$source_dir"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            # A file deleted but not yet staged is no longer the project's.
            if [ -e "$f" ] || [ -L "$f" ]; then
                cp -a --parents -- "$f" "$work"
            fi
        done
)
mkdir "$work/.reuse"
python3 "$source_dir/desktop/debian_copyright.py" --reuse-dep5 "$source_dir" "$work/.reuse/dep5"
reuse --root "$work" lint
