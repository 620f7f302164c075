// Month files on Windows: Persian texts through the program's profile calls are UTF-8 on disk
// whatever the system's code page, a month file saved from the real form opens and saves again
// to the same bytes, Ctrl+S and Ctrl+O reach the form through the message-filter hook, and a
// payslip asked for from the command line fails cleanly where there is no PDF printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/keyboard.h"
#include "app/main_form.h"
#include "app/month_commands.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/windows/other_process.h"

// The numbers of the file dialogs' controls, and the printer calls, after the system's headers.
// clang-format off
#include <dlgs.h>
#include <winspool.h>
// clang-format on

namespace {

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names of the files in the folder, without "." and "..".
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// An empty folder of the test's own under the system's temporary folder, removed with its
// files at the end.
class TestFolder {
  public:
    TestFolder() {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"zeveruv-month-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(next_++);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TestFolder() {
        for (const std::wstring& name : FilesIn(path_)) {
            DeleteFileW((path_ + L"\\" + name).c_str());
        }
        RemoveDirectoryW(path_.c_str());
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    const std::wstring& path() const { return path_; }

  private:
    static inline int next_ = 0;
    std::wstring path_;
};

// A Persian text, written out as code points, and its UTF-8 bytes.
struct PersianText {
    const char* name;
    const wchar_t* wide;
    const char* utf8;
};

void PrintTo(const PersianText& row, std::ostream* out) {
    *out << row.name;
}

const PersianText kPersianTexts[] = {
    {"NameWithPersianYehAndKeheh", L"\u0639\u0644\u06CC \u06A9\u0631\u06CC\u0645\u06CC",
     "\xD8\xB9\xD9\x84\xDB\x8C\x20\xDA\xA9\xD8\xB1\xDB\x8C\xD9\x85\xDB\x8C"},
    {"LabelWithPeh", L"\u067E\u0627\u062F\u0627\u0634 \u0646\u0648\u0631\u0648\u0632\u06CC",
     "\xD9\xBE\xD8\xA7\xD8\xAF\xD8\xA7\xD8\xB4\x20\xD9\x86\xD9\x88\xD8\xB1\xD9\x88\xD8\xB2\xDB"
     "\x8C"},
    {"LabelWithZeroWidthNonJoiner",
     L"\u06A9\u0633\u0631 \u0628\u06CC\u0645\u0647\u200C\u06CC "
     L"\u062A\u06A9\u0645\u06CC\u0644\u06CC",
     "\xDA\xA9\xD8\xB3\xD8\xB1\x20\xD8\xA8\xDB\x8C\xD9\x85\xD9\x87\xE2\x80\x8C\xDB\x8C\x20\xD8\xAA"
     "\xDA\xA9\xD9\x85\xDB\x8C\xD9\x84\xDB\x8C"},
    {"PersianDigits", L"\u06F1\u06F4\u06F0\u06F3", "\xDB\xB1\xDB\xB4\xDB\xB0\xDB\xB3"},
};

class ProfileCallsTest : public ::testing::TestWithParam<PersianText> {};

// The system's own calls would write these texts in the ANSI code page (1252 loses them all)
// or as UTF-16; the program's write the same UTF-8 bytes under every code page.
TEST_P(ProfileCallsTest, WriteUtf8AndReadBackTheSameText) {
    TestFolder folder;
    const std::wstring file = folder.File(L"month.zeveruv");
    ASSERT_TRUE(
        WritePrivateProfileStringW(L"form", L"IDC_EMPLOYEE_NAME", GetParam().wide, file.c_str()));
    EXPECT_EQ(ReadAll(file), std::string("[form]\nIDC_EMPLOYEE_NAME = ") + GetParam().utf8 + "\n");

    wchar_t back[256] = {};
    const DWORD length =
        GetPrivateProfileStringW(L"form", L"IDC_EMPLOYEE_NAME", L"", back,
                                 static_cast<DWORD>(std::size(back)), file.c_str());
    EXPECT_EQ(std::wstring(back), std::wstring(GetParam().wide));
    EXPECT_EQ(length, std::wcslen(GetParam().wide));
}

TEST_P(ProfileCallsTest, ReadAFileWrittenInUtf8ByHand) {
    TestFolder folder;
    const std::wstring file = folder.File(L"month.zeveruv");
    WriteAll(file, std::string("[form]\r\nIDC_BENEFIT1_LABEL = ") + GetParam().utf8 + "\r\n");
    wchar_t back[256] = {};
    GetPrivateProfileStringW(L"form", L"IDC_BENEFIT1_LABEL", L"", back,
                             static_cast<DWORD>(std::size(back)), file.c_str());
    EXPECT_EQ(std::wstring(back), std::wstring(GetParam().wide));
}

INSTANTIATE_TEST_SUITE_P(Persian, ProfileCallsTest, ::testing::ValuesIn(kPersianTexts),
                         [](const auto& info) { return std::string(info.param.name); });

std::wstring WindowText(HWND window) {
    return windows_test::WideTextOf(window);
}

class MonthFileFormTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }

    void SetUp() override {
        form_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
        ASSERT_NE(form_, nullptr);
    }
    void TearDown() override { DestroyWindow(form_); }

    HWND form_ = nullptr;
};

// Every Persian text in a field of its own; the file saved from the form opens into a fresh
// form, which saves the very same bytes again.
TEST_F(MonthFileFormTest, SavedFileOpensAndSavesToTheSameBytes) {
    const int fields[] = {IDC_EMPLOYEE_NAME, IDC_BENEFIT1_LABEL, IDC_DEDUCTION_LABEL,
                          IDC_EMPLOYEE_NUMBER};
    static_assert(std::size(fields) == std::size(kPersianTexts));
    for (std::size_t index = 0; index < std::size(fields); ++index) {
        SetWindowTextW(GetDlgItem(form_, fields[index]), kPersianTexts[index].wide);
    }
    TestFolder folder;
    const std::wstring first = folder.File(L"first.zeveruv");
    const std::wstring second = folder.File(L"second.zeveruv");
    ASSERT_TRUE(SaveMonthFile(form_, first.c_str()));
    const std::string saved = ReadAll(first);
    EXPECT_EQ(saved.rfind("[form]\n", 0), 0u);
    EXPECT_NE(saved.find(std::string("\nIDC_EMPLOYEE_NAME = ") + kPersianTexts[0].utf8 + "\n"),
              std::string::npos);
    EXPECT_NE(saved.find(std::string("\nIDC_BENEFIT1_LABEL = ") + kPersianTexts[1].utf8 + "\n"),
              std::string::npos);
    EXPECT_NE(saved.find(std::string("\nIDC_DEDUCTION_LABEL = ") + kPersianTexts[2].utf8 + "\n"),
              std::string::npos);
    EXPECT_NE(saved.find(std::string("\nIDC_EMPLOYEE_NUMBER = ") + kPersianTexts[3].utf8 + "\n"),
              std::string::npos);
    EXPECT_EQ(saved.find('\r'), std::string::npos);

    HWND other = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    ASSERT_NE(other, nullptr);
    std::string problem;
    EXPECT_TRUE(OpenMonthFile(other, first.c_str(), &problem)) << problem;
    for (std::size_t index = 0; index < std::size(fields); ++index) {
        EXPECT_EQ(WindowText(GetDlgItem(other, fields[index])), kPersianTexts[index].wide)
            << kPersianTexts[index].name;
    }
    EXPECT_TRUE(SaveMonthFile(other, second.c_str()));
    DestroyWindow(other);
    EXPECT_EQ(ReadAll(second), saved);
    // Only the two files: the temporary files were renamed into them.
    EXPECT_EQ(FilesIn(folder.path()).size(), 2u);
}

// The file dialog the form opens, answered from another thread: the chosen file is typed into
// its name box and OK pressed, as a user does.
class FileDialogAnswer {
  public:
    FileDialogAnswer(HWND form, std::wstring file) : form_(form), file_(std::move(file)) {
        thread_ = std::thread([this] { Answer(); });
    }
    ~FileDialogAnswer() { thread_.join(); }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    // Waits for the answer; whether a file dialog owned by the form was answered.
    bool answered() {
        thread_.join();
        thread_ = std::thread([] {});
        return answered_;
    }

  private:
    struct Search {
        HWND owner;
        HWND found;
    };

    static BOOL CALLBACK Collect(HWND window, LPARAM parameter) {
        auto* search = reinterpret_cast<Search*>(parameter);
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->owner &&
            NameBox(window) != nullptr) {
            search->found = window;
            return FALSE;
        }
        return TRUE;
    }

    // The file name box: a combo box on newer systems, an edit field on older ones and Wine.
    static HWND NameBox(HWND dialog) {
        HWND box = GetDlgItem(dialog, cmb13);
        return box != nullptr ? box : GetDlgItem(dialog, edt1);
    }

    void Answer() {
        Search search{form_, nullptr};
        const DWORD formThread = GetWindowThreadProcessId(form_, nullptr);
        if (!windows_test::WaitUntil([&] {
                EnumThreadWindows(formThread, Collect, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            })) {
            return;
        }
        SetWindowTextW(NameBox(search.found), file_.c_str());
        PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        answered_ = true;
    }

    HWND form_;
    std::wstring file_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

class MonthKeysTest : public MonthFileFormTest {
  protected:
    void SetUp() override {
        MonthFileFormTest::SetUp();
        InstallMonthFileKeys();
    }
    void TearDown() override {
        RemoveMonthFileKeys();
        MonthFileFormTest::TearDown();
    }

    // The key pressed with Ctrl in the name field, given to the dialog manager as the form's
    // message loop gives it; returns whether the dialog manager took it.
    BOOL PressWithControl(char key) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        MSG message{};
        message.hwnd = GetDlgItem(form_, IDC_EMPLOYEE_NAME);
        message.message = WM_KEYDOWN;
        message.wParam = static_cast<WPARAM>(key);
        message.lParam = 1;
        const BOOL taken = IsDialogMessageW(form_, &message);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        return taken;
    }
};

TEST_F(MonthKeysTest, ControlSSavesThroughTheSaveDialog) {
    SetWindowTextW(GetDlgItem(form_, IDC_EMPLOYEE_NAME), kPersianTexts[0].wide);
    TestFolder folder;
    const std::wstring file = folder.File(L"saved.zeveruv");
    FileDialogAnswer answer(form_, file);
    EXPECT_TRUE(PressWithControl('S'));
    ASSERT_TRUE(answer.answered()) << "no file dialog opened";
    EXPECT_NE(
        ReadAll(file).find(std::string("\nIDC_EMPLOYEE_NAME = ") + kPersianTexts[0].utf8 + "\n"),
        std::string::npos);
}

TEST_F(MonthKeysTest, ControlOOpensThroughTheOpenDialog) {
    TestFolder folder;
    const std::wstring file = folder.File(L"opened.zeveruv");
    WriteAll(file, std::string("[form]\nIDC_EMPLOYEE_NAME = ") + kPersianTexts[0].utf8 +
                       "\nIDC_DAILY_WAGE = 80\n");
    FileDialogAnswer answer(form_, file);
    EXPECT_TRUE(PressWithControl('O'));
    ASSERT_TRUE(answer.answered()) << "no file dialog opened";
    EXPECT_EQ(WindowText(GetDlgItem(form_, IDC_EMPLOYEE_NAME)), kPersianTexts[0].wide);
    EXPECT_EQ(windows_test::TextOf(form_, IDC_DAILY_WAGE), "80");
}

// The program file, run with the arguments and its standard error written to a file; returns
// its exit code, or -1 if it did not end.
long RunProgram(const std::wstring& arguments, const std::wstring& errorFile) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path, length);
    program.resize(program.find_last_of(L"\\/") + 1);
    program += L"zeveruv.exe";
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;

    SECURITY_ATTRIBUTES inherited{};
    inherited.nLength = sizeof inherited;
    inherited.bInheritHandle = TRUE;
    HANDLE error = CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (error == INVALID_HANDLE_VALUE) {
        return -1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = error;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        CloseHandle(error);
        return -1;
    }
    long exitCode = -1;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        exitCode = static_cast<long>(code);
    } else {
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(error);
    return exitCode;
}

bool HasPrinter(const wchar_t* name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(name), &printer, nullptr)) {
        return false;
    }
    ClosePrinter(printer);
    return true;
}

// Wine has no "Microsoft Print to PDF": the payslip cannot be made, and the program says so,
// naming the printer, in one line and leaves no file behind, not even its temporary one.
TEST(PrintCommandTest, WithoutThePdfPrinterFailsWithOneLineAndNoFile) {
    ASSERT_FALSE(HasPrinter(L"Microsoft Print to PDF"))
        << "this case is a system without the PDF printer";
    TestFolder folder;
    const std::wstring month = folder.File(L"month.zeveruv");
    WriteAll(month, std::string("[form]\nIDC_EMPLOYEE_NAME = ") + kPersianTexts[0].utf8 +
                        "\nIDC_DAILY_WAGE = 80\n");
    TestFolder output;
    const std::wstring pdf = output.File(L"payslip.pdf");
    TestFolder errors;
    const std::wstring errorFile = errors.File(L"stderr.txt");

    EXPECT_EQ(RunProgram(L"--print \"" + month + L"\" --output \"" + pdf + L"\"", errorFile), 2);
    const std::string message = ReadAll(errorFile);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n');
    // Standard error is in text mode, which ends a line with CR LF on Windows.
    const std::string ending =
        "\\payslip.pdf:0: the payslip cannot be written: there is no printer \"Microsoft Print "
        "to PDF\", which writes PDF files\r\n";
    ASSERT_GE(message.size(), ending.size());
    EXPECT_EQ(message.substr(message.size() - ending.size()), ending);
    EXPECT_FALSE(Exists(pdf));
    EXPECT_TRUE(FilesIn(output.path()).empty());
}

struct CommandRow {
    const char* name;
    const wchar_t* arguments;
    long exitCode;
    // What the program writes, standard output and standard error together, starts with this.
    std::string start;
};

void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandRow> {};

// The same answers as the Linux build's, before any window is made.
TEST_P(CommandLineTest, AnswersAsOnLinux) {
    const CommandRow& row = GetParam();
    TestFolder output;
    const std::wstring outputFile = output.File(L"output.txt");
    EXPECT_EQ(RunProgram(row.arguments, outputFile), row.exitCode);
    const std::string written = ReadAll(outputFile);
    EXPECT_EQ(written.rfind(row.start, 0), 0u) << written;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandLineTest,
    ::testing::Values(
        CommandRow{"Version", L"--version", 0, "zeveruv " ZEV_PROJECT_VERSION "\n"},
        CommandRow{"Help", L"--help", 0, "usage: zeveruv [MONTH-FILE]\n"},
        CommandRow{"UnknownOption", L"--frobnicate", 2,
                   "zeveruv: unknown option --frobnicate\r\nusage: zeveruv [MONTH-FILE]\r\n"},
        CommandRow{"RepeatedOption", L"--print a --output x.pdf --output y.pdf", 2,
                   "zeveruv: --output is given more than once\r\n"},
        CommandRow{"PrintWithoutOutput", L"--print a", 2,
                   "zeveruv: --print needs either --output or --output-dir\r\n"}),
    [](const ::testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.name); });

// Every month is read before anything is written: a bad one among good ones stops the command
// with its line, whatever printer the system has.
TEST(PrintCommandTest, ABadMonthAmongManyStopsBeforeAnythingIsWritten) {
    TestFolder folder;
    const std::wstring good = folder.File(L"good.zeveruv");
    WriteAll(good, "[form]\nIDC_DAILY_WAGE = 80\n");
    const std::wstring bad = folder.File(L"bad.zeveruv");
    WriteAll(bad, "[form]\nIDC_DAILY_WAGE = 80\nIDC_SALARY = 90\n");
    TestFolder output;
    TestFolder errors;
    const std::wstring errorFile = errors.File(L"stderr.txt");

    EXPECT_EQ(RunProgram(L"--print \"" + good + L"\" \"" + bad + L"\" \"" + good +
                             L"\" --output-dir \"" + output.path() + L"\"",
                         errorFile),
              2);
    const std::string message = ReadAll(errorFile);
    const std::string ending = "\\bad.zeveruv:3: unknown key IDC_SALARY\r\n";
    ASSERT_GE(message.size(), ending.size()) << message;
    EXPECT_EQ(message.substr(message.size() - ending.size()), ending);
    EXPECT_TRUE(FilesIn(output.path()).empty());
}

// Saving over an old file under faults, on Windows' own file calls: the old file keeps every
// byte and no temporary file stays. The full drive is a 64 KiB tmpfs that the test script
// mounts in a mount namespace of its own and gives Wine as a drive (ZEV_FULL_DRIVE).
enum class SaveFault { None, ReadOnlyAttribute, FullDrive };

struct SaveFaultRow {
    const char* name;
    SaveFault fault;
    bool saved;
    // What follows "FILE:0: " in the problem; empty when it saves.
    std::string reason;
};

void PrintTo(const SaveFaultRow& row, std::ostream* out) {
    *out << row.name;
}

const SaveFaultRow kSaveFaultRows[] = {
    {"SaveOverAGoodFile", SaveFault::None, true, ""},
    {"SaveOverAReadOnlyFile", SaveFault::ReadOnlyAttribute, false, "read-only (Access denied)"},
    {"SaveOnAFullDrive", SaveFault::FullDrive, false, "cannot be written (Disk full)"},
};

class SaveFaultTest : public MonthFileFormTest,
                      public ::testing::WithParamInterface<SaveFaultRow> {};

TEST_P(SaveFaultTest, KeepsTheOldFileWholeAndLeavesNothingBehind) {
    const SaveFaultRow& row = GetParam();
    TestFolder testFolder;
    std::wstring folder = testFolder.path();
    if (row.fault == SaveFault::FullDrive) {
        const char* drive = std::getenv("ZEV_FULL_DRIVE");
        ASSERT_NE(drive, nullptr) << "scripts/run-windows-tests.sh, run as root, gives the drive";
        folder = std::wstring(drive, drive + std::strlen(drive));
    }
    const std::wstring file = folder + L"\\month.zeveruv";
    const std::string old = "[form]\nIDC_DAILY_WAGE = 80\n";
    WriteAll(file, old);
    const std::wstring filler = folder + L"\\filler";
    if (row.fault == SaveFault::ReadOnlyAttribute) {
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    if (row.fault == SaveFault::FullDrive) {
        // Whatever is free is taken.
        HANDLE handle = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        const std::string block(4096, 'x');
        DWORD written = 0;
        while (
            WriteFile(handle, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) &&
            written == block.size()) {
        }
        CloseHandle(handle);
    }
    std::vector<std::wstring> before = FilesIn(folder);
    std::sort(before.begin(), before.end());

    SetWindowTextW(GetDlgItem(form_, IDC_DAILY_WAGE), L"95");
    std::string problem;
    EXPECT_EQ(SaveMonthFile(form_, file.c_str(), &problem), row.saved) << problem;
    if (row.saved) {
        EXPECT_NE(ReadAll(file).find("IDC_DAILY_WAGE = 95\n"), std::string::npos);
        EXPECT_EQ(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    } else {
        EXPECT_EQ(ReadAll(file), old);
        ASSERT_GE(problem.size(), row.reason.size());
        EXPECT_EQ(problem.substr(problem.size() - row.reason.size()), row.reason) << problem;
        EXPECT_NE(problem.find("month.zeveruv:0: "), std::string::npos) << problem;
    }
    std::vector<std::wstring> after = FilesIn(folder);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(filler.c_str());
    if (row.fault == SaveFault::FullDrive) {
        DeleteFileW(file.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SaveFaultTest, ::testing::ValuesIn(kSaveFaultRows),
                         [](const ::testing::TestParamInfo<SaveFaultRow>& info) {
                             return std::string(info.param.name);
                         });

// A payslip asked for over its own month file is refused before anything is printed, so
// the month keeps every byte.
TEST(PrintCommandTest, AnOutputThatIsTheMonthFileIsRefused) {
    TestFolder folder;
    const std::wstring month = folder.File(L"month.zeveruv");
    const std::string bytes = "[form]\nIDC_DAILY_WAGE = 80\n";
    WriteAll(month, bytes);
    TestFolder errors;
    const std::wstring errorFile = errors.File(L"stderr.txt");

    EXPECT_EQ(RunProgram(L"--print \"" + month + L"\" --output \"" + month + L"\"", errorFile), 2);
    const std::string message = ReadAll(errorFile);
    const std::string ending = "\\month.zeveruv:0: the same file as the one being read\r\n";
    ASSERT_GE(message.size(), ending.size()) << message;
    EXPECT_EQ(message.substr(message.size() - ending.size()), ending);
    EXPECT_EQ(ReadAll(month), bytes);
    EXPECT_EQ(FilesIn(folder.path()).size(), 1u);
}

}  // namespace
