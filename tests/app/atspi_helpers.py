"""What the accessibility checks share: starting the program, waiting for the bus, finding
windows and controls by role and name."""
import os
import subprocess
import time

import pyatspi
from gi.repository import GLib


def start_program(program, *arguments):
    """Starts the program; the caller stops it with stop_program."""
    return subprocess.Popen([program, *arguments])


def stop_program(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def work_folder():
    return os.environ["ATSPI_CHECK_WORK"]


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def pump(seconds):
    """Lets the events of the bus arrive for a while."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.02)


def wait_for(find, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        pump(0.2)
    raise SystemExit(f"FAILED: {what} never appeared")


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        node = desktop.getChildAtIndex(index)
        if node is not None and node.name == name:
            return node
    return None


def window(application_name, name_start):
    app = application(application_name)
    if app is None:
        return None
    for index in range(app.childCount):
        node = app.getChildAtIndex(index)
        if node is not None and node.name.startswith(name_start):
            return node
    return None


def find(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    raise SystemExit(f"FAILED: no {role} named {name!r}")
