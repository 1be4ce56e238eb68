#!/usr/bin/env bash
# Checks which way the includes between the folders of src/ point.
#
# Every folder stands on a floor; a file may include from its own folder and
# from folders on lower floors, never from a higher floor and never from the
# other folder of its own floor:
#
#   floor  folder(s)
#   1      foundation
#   2      files, texture
#   3      translation
#   4      editing, layout, web
#   5      checking
#   6      app             (src/app/tabs counts as app)
#
# A folder of src/ that is not in the table fails the check: give the new
# folder its floor in ARCHITECTURE.md and in this script.
#
# Usage: tools/check-floors.sh [source folder]   (default: src of this checkout)
set -euo pipefail

src="${1:-$(dirname "$0")/../src}"
if [[ ! -d "$src" ]]; then
    echo "check-floors: no folder $src" >&2
    exit 2
fi

python3 - "$src" <<'PY'
import os
import re
import sys

FLOORS = {
    "foundation": 1,
    "files": 2,
    "texture": 2,
    "translation": 3,
    "editing": 4,
    "layout": 4,
    "web": 4,
    "checking": 5,
    "app": 6,
}
NEW_FOLDER = "give the new folder its floor in ARCHITECTURE.md and in this script"

src = sys.argv[1]
include = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')
problems = []

for top in sorted(os.listdir(src)):
    top_path = os.path.join(src, top)
    if not os.path.isdir(top_path):
        continue
    if top not in FLOORS:
        problems.append(f"src/{top}/: folder without a floor: {NEW_FOLDER}")
        continue
    for root, dirs, files in os.walk(top_path):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(root, name)
            shown = "src/" + os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if target == top:
                        continue
                    where = f"{shown}:{number}"
                    if target not in FLOORS:
                        problems.append(f"{where}: includes from {target}/, a folder without "
                                        f"a floor: {NEW_FOLDER}")
                    elif FLOORS[target] > FLOORS[top]:
                        problems.append(f"{where}: {top}/ (floor {FLOORS[top]}) includes "
                                        f"{m.group(0).split(None, 1)[-1].strip()} from "
                                        f"{target}/ on the higher floor {FLOORS[target]}")
                    elif FLOORS[target] == FLOORS[top]:
                        problems.append(f"{where}: {top}/ and {target}/ share floor "
                                        f"{FLOORS[top]}; neither may include the other")

if problems:
    print("check-floors: includes against the floor order "
          "(foundation < files, texture < translation < editing, layout, web < checking < app):")
    for p in problems:
        print("  " + p)
    sys.exit(1)
print("check-floors: every include of src/ points to its own folder or a lower floor")
PY
