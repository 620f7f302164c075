#!/usr/bin/env python3
"""Checks a printed payslip of the first worked example, as a PDF file: one page, every
label of the payslip and the six figures of the form, read back with pdftotext.

    check_printed_payslip.py PAYSLIP.pdf
"""
import subprocess
import sys
import unicodedata

# The payslip's 23 labels, letter by letter (U+0640 is the stretching stroke, U+06CC the
# Persian yeh, U+06A9 the Persian kaf).
LABELS = [
    ("Title", "\u0641\u0640\u0640\u06cc\u0640\u0640\u0640\u0634 \u062d\u0640\u0640\u0642\u0640\u0640\u0648\u0642 \u0648 \u062f\u0633\u0640\u0640\u0640\u062a\u0640\u0640\u0645\u0640\u0640\u0632\u062f \u0645\u0640\u0640\u0640\u0627\u0647"),
    ("Year", "\u0633\u0640\u0640\u0627\u0644"),
    ("NameHeader", "\u0646\u0640\u0640\u0640\u0627\u0645 \u0648 \u0646\u0640\u0640\u0640\u0627\u0645 \u062e\u0640\u0640\u0640\u0627\u0646\u0640\u0640\u0640\u0648\u0627\u062f\u06af\u0640\u0640\u0640\u06cc"),
    ("PersonnelNumberHeader", "\u0634\u0645\u0627\u0631\u0647 \u067e\u0631\u0633\u0646\u0644\u06cc"),
    ("ChildrenHeader", "\u062a\u0639\u062f\u0627\u062f \u0641\u0631\u0632\u0646\u062f"),
    ("DailyWageHeader", "\u062f\u0633\u062a\u0645\u0632\u062f \u0631\u0648\u0632\u0627\u0646\u0647"),
    ("WorkHoursHeader", "\u0633\u0627\u0639\u0627\u062a \u06a9\u0627\u0631\u06a9\u0631\u062f"),
    ("OvertimeHeader", "\u0627\u0636\u0627\u0641\u0647 \u06a9\u0627\u0631\u06cc"),
    ("LeaveHoursHeader", "\u0633\u0627\u0639\u062a \u0645\u0631\u062e\u0635\u06cc"),
    ("Benefits", "\u0645\u0640\u0640\u0640\u0640\u0640\u0632\u0627\u06cc\u0640\u0640\u0640\u0640\u0640\u0640\u0627"),
    ("Deductions", "\u06a9\u0640\u0640\u0640\u0640\u0640\u0633\u0640\u0640\u0640\u0640\u0640\u0648\u0631\u0627\u062a"),
    ("ChildAllowance", "\u062d\u0640\u0640\u0642 \u0641\u0631\u0632\u0646\u0640\u062f"),
    ("GroceriesHousing", "\u062e\u0648\u0627\u0631\u0648\u0628\u0627\u0631\u002f \u0645\u0633\u06a9\u0646"),
    ("InsuranceShare", "\u0633\u0640\u0647\u0640\u0645 \u0628\u0640\u06cc\u0640\u0645\u0640\u0647"),
    ("Advance", "\u0645\u0640\u0640\u0633\u0640\u0640\u0627\u0639\u0640\u0640\u0640\u062f\u0647"),
    ("LoanInstalment", "\u0642\u0633\u0637 \u0648\u0627\u0645"),
    ("EmployerPayments", "\u06a9\u0644 \u067e\u0631\u062f\u0627\u062e\u062a\u06cc \u0647\u0627\u06cc \u06a9\u0627\u0631\u0641\u0631\u0645\u0627 \u0628\u0647 \u0631\u06cc\u0640\u0627\u0644"),
    ("EmployerInsuranceShare", "\u0633\u0647\u0645 \u0628\u06cc\u0645\u0647 \u06a9\u0627\u0631\u0641\u0631\u0645\u0627"),
    ("TotalWorkAmount", "\u0645\u0628\u0644\u063a \u06a9\u0644 \u06a9\u0627\u0631\u06a9\u0631\u062f"),
    ("OvertimeAmount", "\u0645\u0628\u0644\u063a \u0627\u0636\u0627\u0641\u0647 \u06a9\u0627\u0631"),
    ("NetPay", "\u062e\u0627\u0644\u0635 \u062d\u0642\u0648\u0642"),
    ("EmployeeSignature", "\u0627\u0645\u0636\u0627\u0621 \u0648 \u0627\u062b\u0631 \u0627\u0646\u06af\u0634\u062a \u067e\u0631\u0633\u0646\u0644"),
    ("EmployerSignature", "\u0627\u0645\u0636\u0627\u0621 \u0648 \u0645\u0647\u0631 \u06a9\u0627\u0631\u0641\u0631\u0645\u0627"),
]

# The six results of the first worked example: regular hours and amount, overtime hours and
# amount, the employee's insurance and the net pay.
FIGURES = ["200.00", "2480", "1.30", "21", "183", "2438"]

DIRECTIONAL_MARKS = {0x200E, 0x200F} | set(range(0x202A, 0x202F)) | set(range(0x2066, 0x206A))


def comparable(text):
    """pdftotext gives Persian back as shaped presentation forms with directional marks and
    blanks of its own: NFKC folds the shapes, and marks and blanks are left out."""
    kept = "".join(c for c in text if ord(c) not in DIRECTIONAL_MARKS and not c.isspace())
    return unicodedata.normalize("NFKC", kept)


def main():
    pdf = sys.argv[1]
    failures = []
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = [line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")]
    if pages != ["1"]:
        failures.append("pages: %s" % pages)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    found = comparable(text)
    for name, label in LABELS:
        if comparable(label) not in found:
            failures.append("label %s (%s) missing" % (name, label))
    for figure in FIGURES:
        if figure not in found:
            failures.append("figure %s missing" % figure)
    for failure in failures:
        print(failure)
    if failures:
        print("pdftotext gave:\n" + text)
        return 1
    print("one page, %d labels and %d figures" % (len(LABELS), len(FIGURES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
