// The program as its installer delivers it, read with the system's own calls: the program
// file's version and icons, and, once tests/windows/package_test.sh has installed the package,
// the installed program, its shortcut, the month files' type and a month opened by that type.
// The script runs each suite at its step; run alone, the Installed and OpenedMonth suites fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/windows/other_process.h"

// The shell's calls, after the system's headers.
// clang-format off
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <winver.h>
// clang-format on

namespace {

using windows_test::ClickLater;
using windows_test::TextOf;
using windows_test::WaitForDialogs;
using windows_test::WaitUntil;

constexpr wchar_t kProductName[] = L"Zeveruv Evidure Vavorev";

// RT_ICON and RT_GROUP_ICON, whose system names are narrow in this build.
const LPCWSTR kIcon = MAKEINTRESOURCEW(3);
const LPCWSTR kGroupIcon = MAKEINTRESOURCEW(14);

std::wstring Widen(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring BuiltProgram() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"zeveruv.exe";
}

std::wstring KnownFolder(REFKNOWNFOLDERID folder) {
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(folder, 0, nullptr, &path))) {
        return {};
    }
    std::wstring result = path;
    CoTaskMemFree(path);
    return result;
}

// Where a program installed for one user lives: the user's own programs folder.
std::wstring InstalledProgram() {
    return KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Zeveruv\\zeveruv.exe";
}

bool SamePath(const std::wstring& left, const std::wstring& right) {
    return _wcsicmp(left.c_str(), right.c_str()) == 0;
}

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program file loaded for its resources only.
class ProgramFile : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(BuiltProgram().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    std::string Resource(LPCWSTR name, LPCWSTR type) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) {
            return {};
        }
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(bytes, SizeofResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

std::wstring VersionString(const std::vector<char>& data, const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST_F(ProgramFile, VersionIsTheProjectVersion) {
    const std::wstring path = BuiltProgram();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "the program file has no version";
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), ZEV_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), ZEV_VERSION_MINOR);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), ZEV_VERSION_PATCH);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(VersionString(data, L"FileVersion"), Widen(ZEV_VERSION));
    EXPECT_EQ(VersionString(data, L"ProductVersion"), Widen(ZEV_VERSION));
    EXPECT_EQ(VersionString(data, L"ProductName"), kProductName);
    EXPECT_EQ(VersionString(data, L"OriginalFilename"), L"zeveruv.exe");
    EXPECT_FALSE(VersionString(data, L"FileDescription").empty());
    EXPECT_FALSE(VersionString(data, L"CompanyName").empty());
}

struct IconSize {
    const char* name;
    int pixels;
    bool png;
};

// The sizes Windows picks from: the taskbar and lists, the desktop, large icons and the
// biggest views, which take a PNG image.
const IconSize kIconSizes[] = {
    {"16 pixels", 16, false},
    {"32 pixels", 32, false},
    {"48 pixels", 48, false},
    {"256 pixels", 256, true},
};

// Each group holds every size, and the system itself makes an icon of each from its entry.
TEST_F(ProgramFile, IconGroupsHoldEverySizeWindowsUses) {
    for (int group : {IDI_PROGRAM, IDI_PAYSLIP}) {
        std::string directory = Resource(MAKEINTRESOURCEW(group), kGroupIcon);
        ASSERT_GE(directory.size(), 6u) << group;
        const int count = static_cast<unsigned char>(directory[4]);
        ASSERT_EQ(count, 4) << "group " << group;
        ASSERT_EQ(directory.size(), 6u + 14u * count);
        for (const IconSize& size : kIconSizes) {
            SCOPED_TRACE(std::string("group ") + std::to_string(group) + ", " + size.name);
            const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(directory.data()),
                                                       TRUE, size.pixels, size.pixels, 0);
            ASSERT_NE(id, 0);
            std::string image = Resource(MAKEINTRESOURCEW(id), kIcon);
            ASSERT_FALSE(image.empty());
            EXPECT_EQ(image.compare(0, 4, "\x89PNG") == 0, size.png)
                << "PNG images only where Windows expects them";
            HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()),
                                                  static_cast<DWORD>(image.size()), TRUE,
                                                  0x00030000, 0, 0, LR_DEFAULTCOLOR);
            ASSERT_NE(icon, nullptr);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP colour{};
            GetObjectW(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size.pixels);
            EXPECT_EQ(colour.bmHeight, size.pixels);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

// The image of the given size in an icon file, as the file holds it.
std::string IconFileEntry(const std::string& path, int pixels) {
    std::ifstream file(path, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto number = [&data](std::size_t at, int bytes) {
        unsigned long value = 0;
        for (int index = bytes - 1; index >= 0; --index) {
            value = value * 256 +
                    static_cast<unsigned char>(data[at + static_cast<std::size_t>(index)]);
        }
        return value;
    };
    if (data.size() < 6) {
        return {};
    }
    for (unsigned long entry = 0; entry < number(4, 2); ++entry) {
        const std::size_t at = 6 + 16 * entry;
        const unsigned long width = number(at, 1) == 0 ? 256 : number(at, 1);
        if (static_cast<int>(width) == pixels && at + 16 <= data.size()) {
            return data.substr(number(at + 12, 4), number(at + 8, 4));
        }
    }
    return {};
}

// The colours of the opaque pixels of a 32-bit icon image (a bitmap header, then the pixels).
std::size_t OpaqueColours(const std::string& image) {
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
    const std::size_t pixels =
        static_cast<std::size_t>(header->biWidth) * static_cast<std::size_t>(header->biHeight / 2);
    std::vector<DWORD> colours;
    for (std::size_t index = 0; index < pixels; ++index) {
        DWORD pixel = 0;
        std::memcpy(&pixel, image.data() + header->biSize + 4 * index, 4);
        if ((pixel >> 24) == 0xFF &&
            std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
            colours.push_back(pixel);
        }
    }
    return colours.size();
}

// The window icons (16 and 32 pixels) are the pictures drawn pixel by pixel in sixteen
// colours; the large sizes are the pictures rendered from the drawings, entry for entry.
TEST_F(ProgramFile, LargeIconsAreTheRenderedOnesAndSmallOnesTheDrawnOnes) {
    const struct {
        int group;
        const char* rendered;
    } kGroups[] = {{IDI_PROGRAM, ZEV_RENDERED_ICONS "/zeveruv.ico"},
                   {IDI_PAYSLIP, ZEV_RENDERED_ICONS "/zeveruv-month.ico"}};
    for (const auto& group : kGroups) {
        std::string directory = Resource(MAKEINTRESOURCEW(group.group), kGroupIcon);
        ASSERT_GE(directory.size(), 6u);
        for (int pixels : {16, 32, 48, 256}) {
            SCOPED_TRACE(std::string(group.rendered) + ", " + std::to_string(pixels) + " pixels");
            const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(directory.data()),
                                                       TRUE, pixels, pixels, 0);
            const std::string image = Resource(MAKEINTRESOURCEW(id), kIcon);
            const std::string rendered = IconFileEntry(group.rendered, pixels);
            ASSERT_FALSE(rendered.empty()) << "the rendered icon file has no such entry";
            if (pixels >= 48) {
                EXPECT_TRUE(image == rendered);
            } else {
                EXPECT_FALSE(image == rendered);
                EXPECT_LE(OpaqueColours(image), 16u);
            }
        }
    }
}

// After the package was installed.
class Installed : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(Installed, ProgramIsTheBuiltOne) {
    const std::string installed = ReadAll(InstalledProgram());
    ASSERT_FALSE(installed.empty()) << "nothing at the user's programs folder";
    EXPECT_TRUE(installed == ReadAll(BuiltProgram()));
}

TEST_F(Installed, StartMenuShortcutStartsTheProgram) {
    const std::wstring shortcut = KnownFolder(FOLDERID_Programs) + L"\\" + kProductName + L".lnk";
    ASSERT_NE(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES) << "no shortcut";
    IShellLinkW* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkW, reinterpret_cast<void**>(&link))));
    IPersistFile* file = nullptr;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
    EXPECT_TRUE(SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)));
    wchar_t target[MAX_PATH] = {};
    EXPECT_TRUE(SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)));
    EXPECT_TRUE(SamePath(target, InstalledProgram())) << "the shortcut starts " << target;
    file->Release();
    link->Release();
}

std::wstring Association(ASSOCSTR what) {
    wchar_t text[MAX_PATH * 2] = {};
    DWORD length = std::size(text);
    if (FAILED(AssocQueryStringW(ASSOCF_NONE, what, L".zeveruv", L"open", text, &length))) {
        return {};
    }
    return text;
}

// The shell opens a month file with the installed program and shows it with the program
// file's second icon group, the month icon.
TEST_F(Installed, MonthFilesOpenInTheProgramWithTheMonthIcon) {
    EXPECT_EQ(Association(ASSOCSTR_COMMAND), L"\"" + InstalledProgram() + L"\" \"%1\"");
    EXPECT_EQ(Association(ASSOCSTR_DEFAULTICON), InstalledProgram() + L",-2");
    HICON large = nullptr;
    ASSERT_EQ(ExtractIconExW(InstalledProgram().c_str(), -IDI_PAYSLIP, &large, nullptr, 1), 1u);
    DestroyIcon(large);
}

struct FormSearch {
    std::wstring program;
    HWND form = nullptr;
};

// A visible form of the installed program, whichever process shows it.
BOOL CALLBACK FindInstalledForm(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<FormSearch*>(parameter);
    if (!IsWindowVisible(window) || GetDlgItem(window, IDC_NET_PAY) == nullptr) {
        return TRUE;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return TRUE;
    }
    wchar_t image[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, image, &length);
    CloseHandle(process);
    if (named && SamePath(image, search->program)) {
        search->form = window;
        return FALSE;
    }
    return TRUE;
}

struct FieldText {
    const char* name;
    int id;
    const char* expected;
};

// What the month file package_test.sh opens holds.
const FieldText kOpenedMonth[] = {
    {"DailyWage", IDC_DAILY_WAGE, "80"},  {"Children", IDC_CHILDREN, "3"},
    {"Holidays", IDC_HOLIDAYS, "5"},      {"Advance", IDC_ADVANCE, "100"},
    {"Day1", WorkedFieldId(1), "8.00"},   {"Day25", WorkedFieldId(25), "9.30"},
    {"Day26", WorkedFieldId(26), "0.00"},
};

// `start month.zeveruv` went through the month files' type to the installed program, which
// shows the month; the program then ends as a user ends it.
TEST(OpenedMonth, FormHoldsTheMonth) {
    FormSearch search{InstalledProgram()};
    ASSERT_TRUE(WaitUntil([&] {
        EnumWindows(FindInstalledForm, reinterpret_cast<LPARAM>(&search));
        return search.form != nullptr;
    })) << "no form of the installed program appeared";
    for (const FieldText& field : kOpenedMonth) {
        EXPECT_EQ(TextOf(search.form, field.id), field.expected) << field.name;
    }

    DWORD processId = 0;
    GetWindowThreadProcessId(search.form, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    ASSERT_NE(process, nullptr);
    ClickLater(search.form, IDC_EXIT);
    const std::vector<HWND> questions = WaitForDialogs(processId, IDC_EXIT_YES, 1);
    ASSERT_EQ(questions.size(), 1u) << "the exit question did not appear";
    ClickLater(questions.front(), IDC_EXIT_YES);
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0) << "the program did not end";
    CloseHandle(process);
}

}  // namespace
