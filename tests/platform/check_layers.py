#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tessaly developers
#
# Checks the layering of src/: a file under src/X includes headers only of X
# and the folders X may use, and the named model folders include no header of
# the named Qt modules. Prints each offence as file:line and fails.
# With --plant, checks itself: plants offences into a scratch copy of the
# tree and fails unless each is found and a harmless include is not.
# CMake passes the table (cmake/TessalyLayers.cmake); see
# tests/platform/CMakeLists.txt.
import argparse
import pathlib
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the src/ folder")
    parser.add_argument("--layer", action="append", default=[], metavar="NAME=REACH",
                        help="a folder and the folders it may include, itself among them, by commas")
    parser.add_argument("--refuse-module", action="append", default=[], metavar="FOLDERS=MODULE_DIR",
                        help="folders, by commas, that include no header of the Qt module in MODULE_DIR")
    parser.add_argument("--plant", action="store_true", help="check the checker on a planted copy")
    return parser.parse_args()


class Rules:
    def __init__(self, layers, refusals):
        self.reach = {}
        for entry in layers:
            name, _, reach = entry.partition("=")
            self.reach[name] = [folder for folder in reach.split(",") if folder]
        # folder -> [(module name, set of its header names)]
        self.refused = {}
        for entry in refusals:
            folders, _, module_dir = entry.partition("=")
            module = pathlib.Path(module_dir)
            headers = {path.name for path in module.iterdir()} if module.is_dir() else set()
            if not headers:
                sys.exit(f"no Qt module headers in {module_dir}")
            for folder in folders.split(","):
                self.refused.setdefault(folder, []).append((module.name, headers))


def module_of(header, modules):
    # <QWidget>, <QtWidgets/QWidget> or <QtWidgets>
    for name, headers in modules:
        first, _, rest = header.partition("/")
        if header == name or (first == name and rest) or ("/" not in header and header in headers):
            return name
    return None


def check(source, rules):
    offences = []
    source = source.resolve()
    for path in sorted(source.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(source)
        shown = f"src/{relative.as_posix()}"
        if len(relative.parts) < 2:
            offences.append(f"{shown}:1: a source file outside any folder of the layer table")
            continue
        folder = relative.parts[0]
        if folder not in rules.reach:
            offences.append(f"{shown}:1: src/{folder} is not in the layer table (cmake/TessalyLayers.cmake)")
            continue
        reach = rules.reach[folder]
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, header = match.groups()
                include = line.strip()
                target = header.split("/")[0]
                if quote == '"' and header.startswith("."):
                    resolved = (path.parent / header).resolve()
                    if resolved.is_relative_to(source):
                        target = resolved.relative_to(source).parts[0]
                if target in rules.reach and target not in reach:
                    offences.append(f"{shown}:{number}: {include}: {folder} may include only "
                                    f"{', '.join(reach)}, not {target}")
                    continue
                if quote == "<":
                    module = module_of(header, rules.refused.get(folder, []))
                    if module:
                        offences.append(f"{shown}:{number}: {include}: {folder} includes no {module} header")
    return offences


# Each planted file: its place under src/, its text, and the lines that must
# be reported (1-based); a file with none must pass.
PLANTS = [
    ("evo/PlantedUpward.cpp", '#include <vector>\n#include "dvd/DVDProject.h"\n', [2]),
    ("media/PlantedUpward.h", '#pragma once\n\n#include "../build/DVDBuilder.h"\n', [3]),
    ("dvd/PlantedWidget.h", "#pragma once\n#include <QDialog>\n#include <QtWidgets/QLabel>\n", [2, 3]),
    ("platform/PlantedUpward.cpp", '#include "utils/Pictures.h"\n', [1]),
    ("unlisted/Planted.cpp", '#include "platform/Types.h"\n', [1]),
    ("dvd/PlantedDownward.cpp", '#include <QString>\n#include "evo/EvoText.h"\n#include "platform/Types.h"\n', []),
]


def self_check(source, rules):
    failures = []
    with tempfile.TemporaryDirectory(prefix="tessaly-layers-") as scratch:
        copy = pathlib.Path(scratch) / "src"
        shutil.copytree(source, copy, ignore=shutil.ignore_patterns("CMakeLists.txt"))
        baseline = set(check(copy, rules))
        for place, text, _ in PLANTS:
            planted = copy / place
            planted.parent.mkdir(parents=True, exist_ok=True)
            planted.write_text(text, encoding="utf-8")
        found = [offence for offence in check(copy, rules) if offence not in baseline]
        for place, _, lines in PLANTS:
            for line in lines:
                if not any(offence.startswith(f"src/{place}:{line}:") for offence in found):
                    failures.append(f"missed the planted src/{place}:{line}")
            if not lines:
                failures.extend(f"reported a harmless include: {offence}" for offence in found
                                if offence.startswith(f"src/{place}:"))
        for offence in found:
            print(f"found as planted: {offence}")
    return failures


def main():
    arguments = parse_arguments()
    rules = Rules(arguments.layer, arguments.refuse_module)
    if not rules.reach:
        sys.exit("no layer table given")
    if arguments.plant:
        failures = self_check(arguments.source, rules)
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    offences = check(arguments.source, rules)
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} include(s) against the layering (cmake/TessalyLayers.cmake)")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
