// The bad month files both the form and the command line are tried with, each with the line
// and reason it must be reported with.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace month_file_cases {

// Tells MakeBadFile what to put at the row's path. Bytes writes the bytes there, Folder makes a
// directory and Fifo makes a named pipe. Missing makes nothing, so the path stays absent once it
// has been cleared.
enum class Kind { Bytes, Missing, Folder, Fifo };

struct BadFile {
    // Serves as the test's name through PrintTo and the instantiation's name generator, and as the
    // stem of the file's name, so it has to suit both.
    const char* name;
    Kind kind;
    // Written only for Kind::Bytes; rows of the other kinds leave it empty.
    std::string bytes;
    // ":LINE: reason" after the file name.
    std::string expectedLineAndReason;
    // Whether the open dialog can choose it (it cannot choose what is not a file).
    bool chosenInDialog = true;
};

inline void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.name;
}

inline const BadFile kBadFiles[] = {
    {"UnknownKey", Kind::Bytes, "[form]\nIDC_DAILY_WAGE = 80\nIDC_SALARY = 90\n",
     "3: unknown key IDC_SALARY"},
    {"MissingEquals", Kind::Bytes, "[form]\nIDC_DAILY_WAGE 80\n", "2: not a KEY = value line"},
    {"BadUtf8Byte", Kind::Bytes, "[form]\nIDC_DAILY_WAGE = 80\nIDC_EMPLOYEE_NAME = \xE1li\n",
     "3: not UTF-8 text"},
    {"ValueOf2000Characters", Kind::Bytes,
     "[form]\nIDC_EMPLOYEE_NAME = " + std::string(2000, 'x') + "\n",
     "2: a value longer than 1000 characters"},
    {"EmptyFile", Kind::Bytes, "", "1: the file is empty"},
    {"MissingFile", Kind::Missing, "", "0: cannot be read (No such file or directory)", false},
    {"Folder", Kind::Folder, "", "0: a folder, not a file (Is a directory)", false},
    {"TwoFormSections", Kind::Bytes, "[form]\nIDC_DAILY_WAGE = 80\n[form]\nIDC_CHILDREN = 3\n",
     "3: a second [form] section (the first is on line 1)"},
    {"SecondSectionSpelledForm", Kind::Bytes,
     "[form]\nIDC_DAILY_WAGE = 80\n\n[Form]\nIDC_CHILDREN = 3\n",
     "4: a second [form] section (the first is on line 1)"},
    {"KeyGivenTwice", Kind::Bytes,
     "[form]\nIDC_DAILY_WAGE = 80\nIDC_CHILDREN = 1\nIDC_DAILY_WAGE = 90\n",
     "4: key IDC_DAILY_WAGE given twice, on lines 2 and 4"},
    {"KeyGivenTwiceInAnotherCase", Kind::Bytes, "[form]\nIDC_CHILDREN = 1\nidc_children = 3\n",
     "3: key idc_children given twice, on lines 2 and 3"},
    {"LettersInADigitsField", Kind::Bytes, "[form]\nIDC_DAILY_WAGE = abc\n",
     "2: key IDC_DAILY_WAGE takes digits only"},
    {"MonthNameInADigitsField", Kind::Bytes, "[form]\nIDC_MONTH = اردیبهشت\n",
     "2: key IDC_MONTH takes digits only"},
    {"DevanagariDigits", Kind::Bytes, "[form]\nIDC_DAILY_WAGE = ८०\n",
     "2: key IDC_DAILY_WAGE takes digits only"},
    {"FullwidthDigits", Kind::Bytes, "[form]\nIDC_CHILDREN = ３\n",
     "2: key IDC_CHILDREN takes digits only"},
    {"CarriageReturnLineEnds", Kind::Bytes, "[form]\rIDC_DAILY_WAGE = 80\rIDC_SALARY = 90\r",
     "3: unknown key IDC_SALARY"},
    {"LargerThanOneMiB", Kind::Bytes, "[form]\n" + std::string(1 << 20, '#') + "\n",
     "0: larger than 1048576 bytes"},
    {"Fifo", Kind::Fifo, "", "0: not a regular file", false},
};

// Makes the row's file in folder and returns its path.
inline std::string MakeBadFile(const BadFile& row, const std::string& folder) {
    const std::string path = folder + "/" + row.name + ".zeveruv";
    // Clears whatever an earlier run left at the path, a folder or pipe included. Without this,
    // Missing could find a file there and mkfifo would fail on an existing path.
    std::filesystem::remove_all(path);
    if (row.kind == Kind::Bytes) {
        // Binary, so each byte, lone carriage returns included, reaches the file unchanged.
        std::ofstream(path, std::ios::binary) << row.bytes;
    } else if (row.kind == Kind::Folder) {
        std::filesystem::create_directories(path);
    } else if (row.kind == Kind::Fifo) {
        mkfifo(path.c_str(), 0644);
    }
    return path;
}

}  // namespace month_file_cases
