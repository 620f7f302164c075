// Shared set-up of the payslip tests: a real main form, printing to PDF files in a private
// folder, and the drawing calls recorded on the printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/testing.h"
#include "platform/win32.h"

using platform_testing::DrawCall;

class PayslipTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the body while a second main form runs modally and shown, as the program runs
    // it, so that clicks reach it; form_ is that form meanwhile. The form created in SetUp
    // stays hidden (a modeless dialog without WS_VISIBLE) and serves direct calls.
    void OnRunningForm(const std::function<void()>& body);

    HWND Field(int id) const { return GetDlgItem(form_, id); }

    // Writes the text (UTF-8) into the field directly, as the program itself would.
    void SetField(int id, std::string_view utf8) const;

    // Clears the field and types the text into it with key events, as a user would.
    void TypeInto(int id, std::string_view utf8) const;

    // Fills the form with the month of the first worked example and leaves it uncalculated.
    void EnterWorkedExample() const;

    // Every text of the form's fields, by identifier.
    std::vector<std::pair<int, std::string>> AllFieldTexts() const;

    // Clicks the print button, answering the print dialog with a PDF file, and returns the
    // calls drawn on the printer.
    std::vector<DrawCall> PrintByClick(const std::filesystem::path& pdf);

    // Calls the print command directly (without going through the form's dispatch).
    std::vector<DrawCall> PrintDirectly(const std::filesystem::path& pdf);

    std::filesystem::path PdfPath(std::string_view name) const { return folder_ / name; }

    HWND form_ = nullptr;
    std::filesystem::path folder_;
};

// Only the text calls, in order.
std::vector<DrawCall> TextCalls(const std::vector<DrawCall>& calls);

// The one text call whose bytes equal the given bytes; fails the test unless exactly one.
const DrawCall* FindText(const std::vector<DrawCall>& calls, std::string_view bytes);

// The text drawn in the cell (DrawTextA) or at the point (TextOutA) that starts at left, top.
const DrawCall* TextAt(const std::vector<DrawCall>& calls, int left, int top);

// Runs a program and returns its standard output; exitCode receives its status.
std::string RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       int* exitCode = nullptr);

// Persian text as pdftotext gives it back and as it was meant, made comparable: directional
// marks removed, compatibility forms (the shaped letters) folded by NFKC, and blanks removed,
// since pdftotext puts a blank beside a slash on either side depending on its direction.
std::string Comparable(std::string_view utf8);
