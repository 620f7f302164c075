// File calls: unique temporary files, replacing a file by another in one step, deleting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <string>

#include "platform/profile.h"
#include "platform/win32.h"

namespace {

std::string PathBytes(LPCWSTR path) {
    return utf8_profile::PathFromWide(path).string();
}

// Flushes a file or folder to the disk; failures to open it are not failures of the caller.
bool SyncPath(const std::string& path, int flags) {
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Names the file <folder>/<up to three letters of prefix><hexadecimal number>.TMP. With
// unique 0 a free number is found and the empty file created, so nobody else can take it.
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
    if (pathName == nullptr || tempFileName == nullptr) {
        return 0;
    }
    std::wstring start = pathName;
    if (!start.empty() && start.back() != L'/') {
        start += L'/';
    }
    if (prefix != nullptr) {
        start += std::wstring(prefix).substr(0, 3);
    }
    UINT number = unique != 0 ? unique : static_cast<UINT>(getpid() ^ time(nullptr)) & 0xFFFF;
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        if (number == 0) {
            number = 1;
        }
        wchar_t digits[8];
        std::swprintf(digits, 8, L"%X", number & 0xFFFF);
        const std::wstring name = start + digits + L".TMP";
        if (name.size() + 1 > MAX_PATH) {
            return 0;
        }
        if (unique != 0) {
            std::wcscpy(tempFileName, name.c_str());
            return unique;
        }
        const int descriptor =
            open(PathBytes(name.c_str()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            close(descriptor);
            std::wcscpy(tempFileName, name.c_str());
            return number & 0xFFFF;
        }
        if (errno != EEXIST) {
            return 0;
        }
        number = (number + 1) & 0xFFFF;
    }
    return 0;
}

// On one file system the replacement is a rename, so readers see the old file or the new
// one, never a mixture.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags) {
    if (existing == nullptr || replacement == nullptr) {
        return FALSE;
    }
    const std::string from = PathBytes(existing);
    const std::string to = PathBytes(replacement);
    struct stat status {};
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && lstat(to.c_str(), &status) == 0) {
        return FALSE;
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncPath(from, O_RDONLY)) {
        return FALSE;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return FALSE;
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0) {
        SyncPath(FolderOf(to), O_RDONLY | O_DIRECTORY);
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    if (fileName == nullptr) {
        return FALSE;
    }
    return unlink(PathBytes(fileName).c_str()) == 0 ? TRUE : FALSE;
}
