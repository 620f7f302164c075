#!/usr/bin/python3
"""Looks for the running program on the accessibility bus and checks its form's field names."""
import sys
import time

import pyatspi

APPLICATION = sys.argv[1]
# The daily-wage field, by the label beside it.
WANTED_NAME = "دستمزد روزانه"
WANTED_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}


def walk(node, depth=0):
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == APPLICATION:
            return application
    return None


def main():
    # The program registers on the bus while it starts; give it up to a minute.
    deadline = time.monotonic() + 60
    fields = []
    while time.monotonic() < deadline:
        application = find_application()
        if application is not None:
            fields = [node for node, _ in walk(application) if node.getRole() in WANTED_ROLES]
            if fields:
                break
        time.sleep(0.5)
    if not fields:
        print(f"no text fields of {APPLICATION} on the accessibility bus")
        return 1
    names = [field.name for field in fields]
    unnamed = sum(1 for name in names if not name)
    print(f"{len(fields)} text fields, {unnamed} without a name")
    matches = [field for field in fields if field.name == WANTED_NAME]
    if len(matches) != 1:
        print(f"expected one field named {WANTED_NAME!r}, found {len(matches)}")
        return 1
    if unnamed:
        print("some fields have no name")
        return 1
    print(f"found the daily-wage field: {WANTED_NAME}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
