#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check_reuse.sh [SOURCE_DIR]: `reuse lint` over the project, so every file states its
# copyright and licence, in its header or through .reuse/dep5. DEP-5 is what Debian 12's
# reuse (1.1) reads, and every later reuse still does.
set -euo pipefail

source_dir="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}" && pwd)"
exec reuse --root "$source_dir" lint
