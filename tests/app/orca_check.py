#!/usr/bin/python3
"""A blind user's short session with the Orca screen reader: start the program with a month,
Tab to the daily wage, type 80, press Enter, go to the net pay, open the exit question. What
Orca speaks is read back from its debug log, with speech-dispatcher on its dummy output."""
import os
import re
import shutil
import subprocess
import sys
import time

import pyatspi

import atspi_helpers
from atspi_helpers import start_program, stop_program, wait_for, work_folder

PROGRAM = sys.argv[1]
APPLICATION = os.path.basename(PROGRAM)
FORM_TITLE = "( razadi vozida durivov ( ماشین حساب مجازی حقوق و دستمزد"

# Three days of eight hours at eight hours a day: with a daily wage of 80 the net pay is 240.
MONTH = """[form]
IDC_HOURS_PER_DAY = 8
IDC_MONTH_DAYS = 30
IDC_WORKED_1 = 8.00
IDC_WORKED_2 = 8.00
IDC_WORKED_3 = 8.00
"""

# An utterance and the voice it is spoken in: SPEECH OUTPUT: 'text' {'established': ...}
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{|voice=)")

# Orca writes its debug log through a buffer and would leave the last utterances unwritten
# for as long as it stays quiet: the log is opened line-buffered instead.
ORCA_WITH_LINE_BUFFERED_LOG = """
import builtins, runpy, sys
plain_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
"""

# More Tab presses than the form has tab stops.
TAB_STOPS = 140

failures = []


def check(case, ok, heard):
    if ok:
        print(f"  ok: {case}")
    else:
        print(f"FAILED: {case}; heard since the step before:")
        for line in heard:
            print(f"    {line}")
        failures.append(case)


class OrcaLog:
    """The utterances of Orca's debug log, read on as the log grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def new_utterances(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.offset)
            text = log.read()
            self.offset = log.tell()
        return [found.group(1) for found in map(UTTERANCE.search, text.splitlines()) if found]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def heard_after(log, wanted, seconds=10):
    """Waits until an utterance holds every wanted text; returns all that was heard."""
    heard = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        heard += log.new_utterances()
        if any(all(part in line for part in wanted) for line in heard):
            return True, heard
        time.sleep(0.2)
    return False, heard


def main():
    work = work_folder()
    month = os.path.join(work, "month.zeveruv")
    with open(month, "w", encoding="utf-8") as file:
        file.write(MONTH)
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    log_path = os.path.join(work, "orca.log")
    orca = subprocess.Popen([sys.executable, "-c", ORCA_WITH_LINE_BUFFERED_LOG,
                             shutil.which("orca"), "--user-prefs", prefs, "--debug",
                             "--debug-file", log_path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        if os.environ.get("ORCA_CHECK_KEEP_LOG"):
            print(f"Orca's log: {log_path}")
        log = OrcaLog(wait_for(lambda: os.path.exists(log_path) and log_path, "Orca's log"))
        wait_for(lambda: atspi_helpers.application("orca"), "Orca on the bus")
        program = start_program(PROGRAM, month)
        form = wait_for(lambda: atspi_helpers.window(APPLICATION, FORM_TITLE), "the main form")
        window_id = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--name", "razadi vozida"], capture_output=True,
            text=True).stdout.split(), "the form's X window")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
        return run_script(log, form)
    finally:
        if program is not None:
            stop_program(program)
        stop_program(orca)
        if os.environ.get("ORCA_CHECK_KEEP_LOG"):
            shutil.copy(log_path, os.environ["ORCA_CHECK_KEEP_LOG"])


def run_script(log, form):
    print("start")
    ok, heard = heard_after(log, ["نام پرسنل text"], 20)
    check("the form and its first field are spoken", ok and any(
        line.endswith("ماشین حساب مجازی حقوق و دستمزد frame.") for line in heard), heard)

    print("Tab to the daily wage")
    keys("Tab", "Tab")
    ok, heard = heard_after(log, ["دستمزد روزانه text"])
    value = heard[heard.index("دستمزد روزانه text.") + 1] if "دستمزد روزانه text." in heard else ""
    check("the daily wage is heard by its name, then its value 0 whole",
          ok and value == "0 selected.", heard)

    print("type 80, Enter")
    keys("8", "0")
    time.sleep(1)
    log.new_utterances()
    keys("Return")
    ok, heard = heard_after(log, ["notification مبلغ خالص دریافتی 240."])
    check("the net pay is announced whole after Enter", ok, heard)

    print("go to the net pay")
    # The net pay is among the last tab stops: Shift+Tab from the daily wage wraps round to
    # them. Key after key until the focus rests on it, each time letting Orca catch up.
    net_pay = atspi_helpers.find(form, pyatspi.ROLE_TEXT, "مبلغ خالص دریافتی")
    for _ in range(TAB_STOPS):
        keys("shift+Tab")
        time.sleep(0.3)
        if net_pay.getState().contains(pyatspi.STATE_FOCUSED):
            break
    name = "مبلغ خالص دریافتی read only text."
    ok, heard = heard_after(log, [name])
    heard += heard_after(log, ["240"], 2)[1]
    # The name, then the value as the field holds it, selected as Tab leaves it.
    spoken = heard[heard.index(name) + 1:][:1] if ok else []
    check("on the net pay, its value 240 is heard whole", spoken == ["240 selected."],
          heard[-6:])

    print("open the exit question")
    # The exit button stands just before the net pay.
    keys("shift+Tab")
    time.sleep(1)
    log.new_utterances()
    keys("space")
    ok, heard = heard_after(log, ["آیا می خواهید از برنامه خارج شوید ؟"])
    check("the exit question's text is spoken", ok, heard)

    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
