#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The package's copyright file, made from the project's REUSE information.

Debian wants a machine-readable copyright file (DEP-5) in /usr/share/doc/gallopa; REUSE
already says who holds what under which licence, in every file's header and in .reuse/dep5
for the files that cannot carry one. This joins the two into one DEP-5 file, so the package
never tells a different story from the sources.
"""

import argparse
import collections
import os
import re
import sys
import tempfile

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"

# The tag names are spelt apart so that the REUSE tools do not take this file's own
# pattern for a licence line of its own.
TAG = re.compile(r"SPDX-(FileCopyrightText|License-Identifier)" r"\s*:\s*(.+?)\s*(?:\*/|-->)?\s*$")

# Folders that are the build's, not the project's (.gitignore keeps them out of git).
SKIPPED_TOP = re.compile(r"^(build|build-.*|\.git|\.cache|\.reuse|LICENSES)$")

# How each licence of the project is told in a Debian copyright file: its grant, and the
# copy of its text that every Debian system carries.
LICENCES = {
    "GPL-3.0-or-later": (
        "This program is free software: you can redistribute it and/or modify\n"
        "it under the terms of the GNU General Public License as published by\n"
        "the Free Software Foundation, either version 3 of the License, or\n"
        "(at your option) any later version.\n"
        "\n"
        "This program is distributed in the hope that it will be useful,\n"
        "but WITHOUT ANY WARRANTY; without even the implied warranty of\n"
        "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the\n"
        "GNU General Public License for more details.",
        "the GNU General Public License version 3",
        "/usr/share/common-licenses/GPL-3",
    ),
    "CC0-1.0": (
        "To the extent possible under law, the authors have waived all copyright\n"
        "and related or neighboring rights to this work. It is dedicated to the\n"
        "public domain, as the CC0 1.0 Universal public domain dedication says.",
        "the CC0 1.0 Universal public domain dedication",
        "/usr/share/common-licenses/CC0-1.0",
    ),
}


def header_tags(path):
    """The copyright lines and the licence a file's header names, or None without one."""
    copyrights, licence = [], None
    try:
        with open(path, encoding="utf-8") as f:
            head = [f.readline() for _ in range(12)]
    except (UnicodeDecodeError, OSError):
        return None
    for line in head:
        m = TAG.search(line)
        if not m:
            continue
        if m.group(1) == "FileCopyrightText":
            copyrights.append(m.group(2))
        else:
            licence = m.group(2)
    if not copyrights or licence is None:
        return None
    return tuple(copyrights), licence


def headed_files(source):
    """Every file of the project that carries its own licence, grouped by what it says."""
    groups = collections.defaultdict(list)
    for top, dirs, files in os.walk(source):
        if top == source:
            dirs[:] = [d for d in dirs if not SKIPPED_TOP.match(d)]
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(top, name)
            if os.path.islink(path):
                continue
            tags = header_tags(path)
            if tags:
                groups[tags].append(os.path.relpath(path, source))
    return groups


def annotations(source):
    """The file paragraphs of .reuse/dep5: (DEP-5 globs, copyright lines, licence)."""
    with open(os.path.join(source, ".reuse", "dep5"), encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    found = []
    for stanza in stanzas:
        fields, name = {}, None
        for line in stanza.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name].append(line.strip())
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = [value.strip()] if value.strip() else []
        if "Files" not in fields:
            continue  # the header paragraph
        if "Copyright" not in fields or "License" not in fields:
            sys.exit("debian_copyright.py: a Files paragraph of .reuse/dep5 lacks its "
                     "Copyright or License")
        globs = [g for line in fields["Files"] for g in line.split()]
        found.append((globs, tuple(fields["Copyright"]), fields["License"][0]))
    return found


def paragraph(files, holders, licence):
    lines = ["Files: " + "\n ".join(files), "Copyright: " + "\n ".join(holders)]
    lines.append("License: " + licence)
    return "\n".join(lines) + "\n"


def licence_paragraph(licence):
    if licence not in LICENCES:
        sys.exit(f"debian_copyright.py: no Debian wording for the licence {licence}")
    grant, title, text = LICENCES[licence]
    body = grant + f"\n\nOn Debian systems, the complete text of\n{title} can be found in\n\"{text}\"."
    return f"License: {licence}\n" + "\n".join(
        " " + line if line else " ." for line in body.split("\n")) + "\n"


def copyright_file(source, name, contact):
    groups = headed_files(source)
    if not groups:
        sys.exit("debian_copyright.py: no file of the project carries a licence header")
    # The licence most files carry stands for the whole tree; the others are named.
    ordered = sorted(groups.items(), key=lambda g: (-len(g[1]), g[0]))
    parts = [f"Format: {FORMAT}\nUpstream-Name: {name}\nUpstream-Contact: {contact}\n"]
    (holders, licence), _ = ordered[0]
    parts.append(paragraph(["*"], holders, licence))
    used = [licence]
    for (holders, licence), files in ordered[1:]:
        parts.append(paragraph(files, holders, licence))
        used.append(licence)
    for globs, holders, licence in annotations(source):
        parts.append(paragraph(globs, holders, licence))
        used.append(licence)
    for licence in dict.fromkeys(used):
        parts.append(licence_paragraph(licence))
    return "\n".join(parts)


def write_whole(path, text):
    """Writes under a temporary name and renames, so no half-written file is left."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".copyright-")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", help="the project's source folder")
    parser.add_argument("output", help="the file to write")
    parser.add_argument("--name", default="Gallopa", help="Upstream-Name")
    parser.add_argument("--contact", default="", help="Upstream-Contact")
    args = parser.parse_args()
    write_whole(args.output, copyright_file(args.source, args.name, args.contact))


if __name__ == "__main__":
    main()
