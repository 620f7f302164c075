// The file operations of safe_file.h over the Windows file calls: a hidden temporary file in
// the target's folder, flushed, then ReplaceFileW (which keeps the old file's attributes and
// security) or a write-through MoveFileExW for a new file.
#include "platform/safe_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace safe_file {
namespace {

// Pairs the text with a Windows error code in the system category, so that Describe can add the
// system's own message for it.
Failure SystemFailure(std::string what, DWORD error) {
    return Failure{std::move(what),
                   std::error_code(static_cast<int>(error), std::system_category())};
}

// A handle closed at the end of its scope, unless closed before.
class Handle {
  public:
    // Takes ownership of the handle. Both INVALID_HANDLE_VALUE (what CreateFileW gives on failure)
    // and null count as holding nothing.
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    // Takes handle over, closing what it held.
    void Reset(HANDLE handle) {
        if (valid()) {
            CloseHandle(handle_);
        }
        handle_ = handle;
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    // Marks the object empty before closing, so the destructor never closes the handle a second
    // time, even when CloseHandle fails. The result is returned because a failed close is treated
    // as a failed write.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

  private:
    HANDLE handle_;
};

// Access 0 asks only to query the file, not to read or write it. Full sharing avoids clashing with
// anyone who holds it open, and FILE_FLAG_BACKUP_SEMANTICS lets a folder open too.
Handle OpenForInformation(const std::filesystem::path& file) {
    return Handle(CreateFileW(file.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Two paths count as one file when volume serial and file index agree, so different spellings of
// one file are caught. If either file cannot be opened or queried, the answer is false.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    Handle first = OpenForInformation(a);
    Handle second = OpenForInformation(b);
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION two{};
    return first.valid() && second.valid() && GetFileInformationByHandle(first.get(), &one) &&
           GetFileInformationByHandle(second.get(), &two) &&
           one.dwVolumeSerialNumber == two.dwVolumeSerialNumber &&
           one.nFileIndexHigh == two.nFileIndexHigh && one.nFileIndexLow == two.nFileIndexLow;
}

// A dot, the target's name, a dot and six characters from the 36 letters and digits; size minus
// one leaves out the terminator. For example, "march.txt" might give ".march.txt.k3x9qa" in the
// same folder. The generator is seeded once per process.
std::filesystem::path HiddenName(const std::filesystem::path& file) {
    static std::mt19937 random(std::random_device{}() ^ GetCurrentProcessId());
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = L"." + file.filename().wstring() + L".";
    for (int letter = 0; letter < 6; ++letter) {
        name += kLetters[random() % (std::size(kLetters) - 1)];
    }
    return file.parent_path() / name;
}

// The checks made before anything is written. attributes gets the old file's attributes, or
// INVALID_FILE_ATTRIBUTES when there is none.
std::optional<Failure> CheckTarget(const std::filesystem::path& file,
                                   const std::vector<std::filesystem::path>& inputs,
                                   DWORD& attributes) {
    // ERROR_FILE_NOT_FOUND means the target does not exist yet, so the write makes a new file. In
    // that case attributes stays INVALID_FILE_ATTRIBUTES, which PutInPlace later reads as "no old
    // file".
    attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return std::nullopt;
        }
        return SystemFailure(
            error == ERROR_PATH_NOT_FOUND ? "cannot be written in its folder" : "cannot be written",
            error);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return SystemFailure("a folder, not a file", ERROR_DIRECTORY);
    }
    // A target that is one of the files being read is refused before anything is written. This
    // check comes before the read-only one, so such a target reports sameness first.
    for (const std::filesystem::path& input : inputs) {
        if (SameFile(file, input)) {
            return Failure{"the same file as the one being read", {}};
        }
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return SystemFailure("read-only", ERROR_ACCESS_DENIED);
    }
    return std::nullopt;
}

// Makes a new hidden file beside file and gives its name.
std::optional<Failure> CreateTemporary(const std::filesystem::path& file,
                                       std::filesystem::path& temporary, Handle* opened) {
    // CREATE_NEW fails with "exists" when a random name is taken, and that only leads to another
    // try, up to 100. Any other error ends the loop at once. On failure temporary is cleared, so
    // the caller has nothing to delete. Share mode 0 keeps others out of the file while it is
    // being written.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = HiddenName(file);
        HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            if (opened != nullptr) {
                opened->Reset(handle);
            } else {
                CloseHandle(handle);
            }
            return std::nullopt;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            temporary.clear();
            return SystemFailure("cannot be written in its folder", error);
        }
    }
    temporary.clear();
    return SystemFailure("cannot be written in its folder", ERROR_FILE_EXISTS);
}

// The whole temporary file takes the target's place.
std::optional<Failure> PutInPlace(const std::filesystem::path& temporary,
                                  const std::filesystem::path& file, DWORD oldAttributes) {
    // An existing target is swapped with ReplaceFileW, and afterwards exactly its old attributes
    // are set again. A new file gets FILE_ATTRIBUTE_NORMAL, which drops the hidden flag the
    // temporary was created with. MOVEFILE_WRITE_THROUGH returns only once the move has been
    // written to disk. On either failure the temporary is deleted.
    if (oldAttributes != INVALID_FILE_ATTRIBUTES) {
        if (!ReplaceFileW(file.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                          nullptr, nullptr)) {
            const DWORD error = GetLastError();
            DeleteFileW(temporary.c_str());
            return SystemFailure("cannot be replaced", error);
        }
        SetFileAttributesW(file.c_str(), oldAttributes);
    } else {
        if (!MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            DeleteFileW(temporary.c_str());
            return SystemFailure("cannot be replaced", error);
        }
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    return std::nullopt;
}

}  // namespace

// With no error code, only the text is returned. Otherwise the system's message is added in
// brackets with its trailing full stops and line breaks removed, for example "read-only (Access is
// denied)" on an English system.
std::string Describe(const Failure& failure) {
    if (!failure.code) {
        return failure.what;
    }
    std::string reason = failure.code.message();
    // The system's messages end with a full stop and a line break.
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    return failure.what + " (" + reason + ")";
}

std::optional<Failure> ReadRegularFile(const std::filesystem::path& file, std::uintmax_t limit,
                                       std::string& bytes) {
    bytes.clear();
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open, so it is reported as a folder rather than as
    // an open failure. Others may keep the file open for reading or writing meanwhile.
    Handle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid()) {
        return SystemFailure("cannot be read", GetLastError());
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // FILE_TYPE_DISK rules out pipes, consoles and devices.
    if (GetFileType(handle.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle.get(), &information)) {
        return Failure{"not a regular file", {}};
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return SystemFailure("a folder, not a file", ERROR_DIRECTORY);
    }
    const std::uintmax_t size =
        (static_cast<std::uintmax_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
    if (size > limit) {
        return Failure{tooLarge, {}};
    }
    // The buffer is one byte larger than the limit, so a file that grew after its size was taken
    // is still caught. With a limit of 1000, the buffer holds 1001 bytes, and a 1001st byte makes
    // the read fail as too large. The loop ends at the end of the file, when ReadFile reports 0
    // bytes read.
    bytes.resize(static_cast<std::size_t>(limit) + 1);
    std::size_t used = 0;
    while (used < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(handle.get(), bytes.data() + used, static_cast<DWORD>(bytes.size() - used),
                      &got, nullptr)) {
            const DWORD error = GetLastError();
            bytes.clear();
            return SystemFailure("cannot be read", error);
        }
        if (got == 0) {
            break;
        }
        used += got;
    }
    bytes.resize(used);
    if (used > limit) {
        bytes.clear();
        return Failure{tooLarge, {}};
    }
    return std::nullopt;
}

// The target is checked, then the bytes go into a new temporary beside it, which is flushed and
// closed before it takes the target's place. Empty bytes skip the loop, so an empty file replaces
// the target.
std::optional<Failure> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                   const std::vector<std::filesystem::path>& inputs) {
    DWORD attributes = 0;
    if (auto failure = CheckTarget(target, inputs, attributes)) {
        return failure;
    }
    std::filesystem::path temporary;
    Handle handle(INVALID_HANDLE_VALUE);
    if (auto failure = CreateTemporary(target, temporary, &handle)) {
        return failure;
    }
    // The handle is closed before DeleteFileW, since the temporary was opened without sharing and
    // could not be deleted while it is open.
    const auto undo = [&](Failure failure) -> std::optional<Failure> {
        if (handle.valid()) {
            handle.Close();
        }
        DeleteFileW(temporary.c_str());
        return failure;
    };
    while (!bytes.empty()) {
        DWORD written = 0;
        // Writes go in chunks of at most 1 << 20 = 1,048,576 bytes, so the count fits a DWORD. A
        // partial write only moves the view on by what was written. A write of 0 bytes is treated
        // as failure, so the loop cannot spin forever.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(handle.get(), bytes.data(), chunk, &written, nullptr) || written == 0) {
            return undo(SystemFailure("cannot be written", GetLastError()));
        }
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(handle.get())) {
        return undo(SystemFailure("cannot be written", GetLastError()));
    }
    if (!handle.Close()) {
        return undo(SystemFailure("cannot be written", GetLastError()));
    }
    return PutInPlace(temporary, target, attributes);
}

// The temporary is created and closed, and the writer fills it by name. The file is then reopened
// to be flushed and measured. A writer returning false, or an empty result, deletes the temporary
// and leaves the target untouched.
std::optional<Failure> ReplaceFileByWriter(
    const std::filesystem::path& target,
    const std::function<bool(const std::filesystem::path& name)>& write,
    const std::vector<std::filesystem::path>& inputs) {
    DWORD attributes = 0;
    if (auto failure = CheckTarget(target, inputs, attributes)) {
        return failure;
    }
    std::filesystem::path temporary;
    if (auto failure = CreateTemporary(target, temporary, nullptr)) {
        return failure;
    }
    if (!write(temporary)) {
        DeleteFileW(temporary.c_str());
        return Failure{"cannot be written", {}};
    }
    // What the writer left is flushed before it replaces anything.
    {
        Handle written(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_HIDDEN, nullptr));
        LARGE_INTEGER size{};
        if (!written.valid() || !GetFileSizeEx(written.get(), &size) ||
            !FlushFileBuffers(written.get()) || !written.Close()) {
            const DWORD error = GetLastError();
            DeleteFileW(temporary.c_str());
            return SystemFailure("cannot be written", error);
        }
        if (size.QuadPart == 0) {
            DeleteFileW(temporary.c_str());
            return Failure{"cannot be written: nothing was produced", {}};
        }
    }
    return PutInPlace(temporary, target, attributes);
}

// GetTempFileNameW with 0 as its number creates an empty file in the system's temporary folder, so
// the writer is given the name of an existing file. Its output is read back whole, and the file is
// deleted on every path once it exists. A failed read keeps the read's error code, and empty
// output counts as a failure.
std::optional<Failure> CaptureWriter(
    const std::function<bool(const std::filesystem::path& name)>& write, std::string& bytes) {
    bytes.clear();
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"zev", 0, name) == 0) {
        return SystemFailure("cannot be written", GetLastError());
    }
    const std::filesystem::path temporary(name);
    std::optional<Failure> failure;
    if (!write(temporary)) {
        failure = Failure{"cannot be written", {}};
    } else if (auto unread = ReadRegularFile(temporary, UINT32_MAX, bytes)) {
        failure = Failure{"cannot be written", unread->code};
    } else if (bytes.empty()) {
        failure = Failure{"cannot be written: nothing was produced", {}};
    }
    DeleteFileW(temporary.c_str());
    return failure;
}

}  // namespace safe_file
