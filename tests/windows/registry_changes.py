#!/usr/bin/env python3
"""Compares registry exports of regedit (/E), one line per key or value.

Usage: registry_changes.py added BEFORE.reg AFTER.reg
         prints what AFTER has and BEFORE has not; exits 1 if that is nothing.
       registry_changes.py left BEFORE.reg INSTALLED.reg REMOVED.reg
         prints what an install added and its removal left ("left: "), and what was there
         before and is gone ("lost: "); exits 1 if anything is printed. What the system wrote
         in the meantime for itself (network cards, say, once a program ran) is no package's.

Left out: HKEY_LOCAL_MACHINE\\System, where the system keeps the state of its devices and
services as it runs, and the empty keys that the Windows Installer keeps for its own records
of users, products and components once it has run, which no package removes.
"""
import re
import sys

IGNORED = "HKEY_LOCAL_MACHINE\\System\\"
INSTALLER_RECORDS = re.compile(
    r"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\"
    r"|HKEY_USERS\\[^\\]+\\Software\\Microsoft\\Installer(\\|$)")


def entries(path):
    """The export's keys, and its values as "KEY | NAME=DATA" with continued lines joined."""
    with open(path, encoding="utf-16") as export:
        lines = export.read().splitlines()
    result = set()
    key = None
    pending = ""
    for line in lines[1:]:
        if pending:
            line = pending + line.strip()
            pending = ""
        if line.endswith("\\"):
            pending = line[:-1]
            continue
        if line.startswith("[") and line.endswith("]"):
            key = line[1:-1]
            result.add(key)
        elif line and key is not None and not line.startswith(";"):
            result.add(f"{key} | {line}")
    return {entry for entry in result if not entry.startswith(IGNORED)}


def without_installer_records(added):
    """An installer record that holds no value is the installer's, not a package's."""
    keys_with_values = {entry.split(" | ")[0] for entry in added if " | " in entry}
    return {
        entry for entry in added
        if " | " in entry or not INSTALLER_RECORDS.match(entry) or any(
            other == entry or other.startswith(entry + "\\") for other in keys_with_values)
    }


def main(arguments):
    if len(arguments) == 4 and arguments[1] == "added":
        before, after = entries(arguments[2]), entries(arguments[3])
        added = without_installer_records(after - before)
        for entry in sorted(added):
            print(entry)
        return 0 if added else 1
    if len(arguments) == 5 and arguments[1] == "left":
        before, installed, removed = (entries(path) for path in arguments[2:])
        left = without_installer_records((installed - before) & removed)
        lost = before - removed
        for entry in sorted(left):
            print(f"left: {entry}")
        for entry in sorted(lost):
            print(f"lost: {entry}")
        return 1 if left or lost else 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
