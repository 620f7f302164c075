#!/usr/bin/python3
"""Checks the program's windows on the accessibility bus as a screen reader reads them: roles,
relations, names, descriptions, text attribute runs and the announcements of results."""
import os
import sys

import pyatspi
from gi.repository import GLib

from atspi_helpers import find, pump, start_program, stop_program, walk, wait_for
import atspi_helpers

PROGRAM = sys.argv[1]
APPLICATION = os.path.basename(PROGRAM)
FORM_TITLE = "( razadi vozida durivov ( ماشین حساب مجازی حقوق و دستمزد"
CLOCK_FORMAT = "ساعت.دقیقه، برای نمونه 8.30"
EXIT_QUESTION = "آیا می خواهید از برنامه خارج شوید ؟"

failures = []
announcements = []


def check(case, actual, expected):
    if actual == expected:
        print(f"  ok: {case}")
    else:
        print(f"FAILED: {case}: got {actual!r}, wanted {expected!r}")
        failures.append(case)


def targets(node, relation_type):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == relation_type:
            names += [relation.getTarget(index).name for index in range(relation.getNTargets())]
    return names


def attribute_run(node, offset):
    attributes, start, end = node.queryText().getAttributeRun(offset, False)
    return sorted(attributes), start, end


def press(root, name):
    button = find(root, pyatspi.ROLE_PUSH_BUTTON, name)
    button.queryAction().doAction(0)


def type_into(field, text):
    field.queryEditableText().setTextContents(text)


def window(name_start):
    return atspi_helpers.window(APPLICATION, name_start)


def on_event(event):
    # Windows that closed meanwhile cannot be asked for their role any more.
    try:
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1 == 1:
            announcements.append(event.source.name)
    except GLib.GError:
        pass


def take_announcement(what):
    wait_for(lambda: announcements or None, what, 10)
    return announcements.pop(0)


def main():
    # Listening before the program starts, which then knows at once that it must send events.
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
    program = start_program(PROGRAM)
    try:
        return check_program()
    finally:
        stop_program(program)


def check_program():
    form = wait_for(lambda: window(FORM_TITLE), "the main form")
    wage = find(form, pyatspi.ROLE_TEXT, "دستمزد روزانه")
    wage_label = find(form, pyatspi.ROLE_LABEL, "دستمزد روزانه")
    year = find(form, pyatspi.ROLE_TEXT, "سال")
    day_field = find(form, pyatspi.ROLE_TEXT, "یکم")
    calculate = find(form, pyatspi.ROLE_PUSH_BUTTON, "عملیات محاسبه")
    benefits = find(form, pyatspi.ROLE_PANEL, "مزایا")
    insurance = find(form, pyatspi.ROLE_TEXT, "سهم بیمه")
    every_text = [text for node in walk(form) for text in (node.name, node.description)]

    print("the main form")
    rows = [
        ("the form is the program's frame", form.getRole(), pyatspi.ROLE_FRAME),
        ("the daily wage is labelled by its label", targets(wage, pyatspi.RELATION_LABELLED_BY),
         ["دستمزد روزانه"]),
        ("the label is the daily wage's label", targets(wage_label, pyatspi.RELATION_LABEL_FOR),
         ["دستمزد روزانه"]),
        ("a static text is a label", wage_label.getRole(), pyatspi.ROLE_LABEL),
        ("the year 1393 is one run of four characters", attribute_run(year, 0),
         (["language:fa"], 0, 4)),
        ("a run asked from its middle is the same run", attribute_run(year, 2),
         (["language:fa"], 0, 4)),
        ("a day's 0.00 is one run of four characters", attribute_run(day_field, 0),
         (["language:fa"], 0, 4)),
        ("the benefits frame holds the child allowance",
         find(benefits, pyatspi.ROLE_TEXT, "حق اولاد").parent.name, "مزایا"),
        ("the insurance amount has its own name", insurance.name, "سهم بیمه"),
        ("the insurance amount is read-only",
         insurance.getState().contains(pyatspi.STATE_READ_ONLY), True),
        ("the first benefit's caption says what it is",
         [node.name for node in walk(benefits) if node.name.startswith("عنوان")],
         ["عنوان مزایای اول", "عنوان مزایای دوم"]),
        ("the calculate button is the default one",
         calculate.getState().contains(pyatspi.STATE_IS_DEFAULT), True),
        ("a day button says what it opens",
         find(form, pyatspi.ROLE_PUSH_BUTTON, "یکم").description,
         "پنجره ساعت ورود و خروج این روز را باز می\u200cکند"),
        ("a day field gives its format and its key", day_field.description.split(". Alt")[0],
         CLOCK_FORMAT),
        ("no name or description has a kashida",
         [text for text in every_text if "\u0640" in text], []),
        ("no name is spelled out letter by letter",
         [text for text in every_text if len(text) > 2 and all(
             len(word) == 1 for word in text.split(" "))], []),
    ]
    for case, actual, expected in rows:
        check(case, actual, expected)

    print("calculating")
    type_into(wage, "80")
    type_into(find(form, pyatspi.ROLE_TEXT, "ساعات کارکرد در روز"), "8")
    type_into(find(form, pyatspi.ROLE_TEXT, "تعداد کل روزهای ماه"), "30")
    for day in ("یکم", "دوم", "سوم"):
        type_into(find(form, pyatspi.ROLE_TEXT, day), "8.00")
    announcements.clear()
    press(form, "عملیات محاسبه")
    check("the net pay is announced", take_announcement("the net pay's announcement"),
          "مبلغ خالص دریافتی 240")

    print("the exit question")
    press(form, "خروج")
    question = wait_for(lambda: window("خروج از سیستم"), "the exit question")
    check("the exit question is an alert", question.getRole(), pyatspi.ROLE_ALERT)
    check("its description is the question", question.description, EXIT_QUESTION)
    press(question, "خیر")

    print("the about box")
    press(form, "درباره")
    about = wait_for(lambda: window("درباره"), "the about box")
    check("the about box is a dialog", about.getRole(), pyatspi.ROLE_DIALOG)
    lines = wait_for(lambda: next((node for node in walk(about)
                                   if node.getRole() == pyatspi.ROLE_LABEL), None),
                     "the about box's text")
    check("its painted lines are one label of many lines", len(lines.name.split("\n")) >= 5, True)
    press(about, "خروج")

    print("the calculator")
    press(form, "محاسبه گر")
    calculator = wait_for(lambda: window("ماشین حساب کارکرد روزانه"), "the calculator")
    check("the calculator is a dialog", calculator.getRole(), pyatspi.ROLE_DIALOG)
    arrival = find(calculator, pyatspi.ROLE_TEXT, "ساعت ورود")
    check("a time field gives its format", arrival.description, CLOCK_FORMAT)
    type_into(arrival, "8.00")
    type_into(find(calculator, pyatspi.ROLE_TEXT, "ساعت خروج"), "16.30")
    announcements.clear()
    press(calculator, "محاسبه")
    check("the calculator's result is announced", take_announcement("the result"),
          "کارکرد روز 8.30")
    press(calculator, "خروج")

    print("a day's time dialog")
    press(form, "پنجم")
    day = wait_for(lambda: window("ساعت ورود و خروج روز"), "the day's dialog")
    check("the day's dialog names its day", day.name, "ساعت ورود و خروج روز پنجم")
    check("the day's dialog is a dialog", day.getRole(), pyatspi.ROLE_DIALOG)
    type_into(find(day, pyatspi.ROLE_TEXT, "ساعت ورود"), "7.15")
    type_into(find(day, pyatspi.ROLE_TEXT, "ساعت خروج"), "15.45")
    announcements.clear()
    press(day, "محاسبه و انتقال")
    check("the day's new time is announced", take_announcement("the day's time"), "پنجم 8.30")

    print("Qt's print dialog")
    press(form, "چاپ")
    printing = wait_for(lambda: window("چاپ"), "the print dialog")
    filled = [node for node in walk(printing) if node.getRole() == pyatspi.ROLE_TEXT
              and node.queryText().characterCount > 0]
    check("the print dialog has a filled text field", len(filled) > 0, True)
    for node in filled:
        check(f"its field {node.name!r} is one run over its whole text",
              attribute_run(node, 0), (["language:fa"], 0, node.queryText().characterCount))
    press(printing, "انصراف")

    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
