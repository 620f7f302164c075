// GetPrivateProfileStringW and WritePrivateProfileStringW over profile files kept in UTF-8.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/win32.h"

namespace {

// Copies the names, each ended by a null character, with one more null at the end. Names that
// do not fit are cut, and the result then counts size - 2 characters, as the real call does.
DWORD CopyNameList(const std::vector<std::wstring>& names, LPWSTR returned, DWORD size) {
    // A size of 0 writes nothing; a size of 1 writes a single null.
    if (size < 2) {
        if (size == 1) {
            returned[0] = L'\0';
        }
        return 0;
    }
    DWORD used = 0;
    for (const std::wstring& name : names) {
        for (wchar_t c : name) {
            // Two slots are always kept for the closing nulls. With size 5 and names "ab" and
            // "cd": a and b are written, then a null makes used 3, then c sees 3 + 2 >= 5, so
            // slots 3 and 4 are nulled and 3 is returned.
            if (used + 2 >= size) {
                returned[size - 2] = L'\0';
                returned[size - 1] = L'\0';
                return size - 2;
            }
            returned[used++] = c;
        }
        if (used + 2 >= size) {
            returned[size - 2] = L'\0';
            returned[size - 1] = L'\0';
            return size - 2;
        }
        returned[used++] = L'\0';
    }
    returned[used] = L'\0';
    // An empty list still gets two nulls, the double-null form of an empty list.
    if (used == 0 && size > 1) {
        returned[1] = L'\0';
    }
    return used;
}

DWORD CopyText(std::wstring_view text, LPWSTR returned, DWORD size) {
    if (size == 0) {
        return 0;
    }
    // Copies at most size - 1 characters and returns the count copied, not the text's full length.
    const DWORD count = std::min<DWORD>(static_cast<DWORD>(text.size()), size - 1);
    std::copy_n(text.begin(), count, returned);
    returned[count] = L'\0';
    return count;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR returned,
                               DWORD size, LPCWSTR fileName) {
    // Nothing is written when the buffer or the file name is null.
    if (returned == nullptr || fileName == nullptr) {
        return 0;
    }
    utf8_profile::Contents contents;
    // A file with a damaged line still gives the lines that can be read, as the real call does.
    utf8_profile::Read(utf8_profile::PathFromWide(fileName), contents);
    // A null section lists section names in file order, duplicates included.
    if (section == nullptr) {
        std::vector<std::wstring> names;
        for (const utf8_profile::Section& found : contents.sections) {
            names.push_back(utf8_profile::WideFromUtf8(found.name));
        }
        return CopyNameList(names, returned, size);
    }
    const utf8_profile::Section* found =
        utf8_profile::FindSection(contents, utf8_profile::Utf8FromWide(section));
    // A null key lists the keys of the first matching section. An unknown section gives an empty
    // list.
    if (key == nullptr) {
        std::vector<std::wstring> names;
        if (found != nullptr) {
            for (const utf8_profile::Entry& entry : found->entries) {
                names.push_back(utf8_profile::WideFromUtf8(entry.key));
            }
        }
        return CopyNameList(names, returned, size);
    }
    const utf8_profile::Entry* entry =
        found != nullptr ? utf8_profile::FindEntry(*found, utf8_profile::Utf8FromWide(key))
                         : nullptr;
    if (entry != nullptr) {
        return CopyText(utf8_profile::WideFromUtf8(entry->value), returned, size);
    }
    // The default loses its trailing blanks.
    std::wstring fallback = defaultText != nullptr ? defaultText : L"";
    // Only spaces are trimmed, not tabs.
    while (!fallback.empty() && fallback.back() == L' ') {
        fallback.pop_back();
    }
    return CopyText(fallback, returned, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
    if (section == nullptr || fileName == nullptr) {
        return FALSE;
    }
    const std::filesystem::path path = utf8_profile::PathFromWide(fileName);
    utf8_profile::Contents contents;
    // The file is rewritten from contents alone, so comments, blank lines and any line Parse
    // refused are not written back.
    utf8_profile::Read(path, contents);
    const std::string sectionName = utf8_profile::Utf8FromWide(section);
    auto sectionAt = std::find_if(contents.sections.begin(), contents.sections.end(),
                                  [&](const utf8_profile::Section& found) {
                                      return utf8_profile::SameName(found.name, sectionName);
                                  });
    // Only the first matching section is removed, and the file is rewritten even when none
    // matched.
    if (key == nullptr) {
        if (sectionAt != contents.sections.end()) {
            contents.sections.erase(sectionAt);
        }
        return utf8_profile::Write(path, contents) ? TRUE : FALSE;
    }
    if (sectionAt == contents.sections.end()) {
        // Deleting a key from an absent section has nothing to change and returns TRUE without
        // touching the file.
        if (value == nullptr) {
            return TRUE;
        }
        contents.sections.push_back({sectionName, {}});
        sectionAt = std::prev(contents.sections.end());
    }
    const std::string keyName = utf8_profile::Utf8FromWide(key);
    std::vector<utf8_profile::Entry>& entries = sectionAt->entries;
    auto entryAt = std::find_if(entries.begin(), entries.end(), [&](const utf8_profile::Entry& e) {
        return utf8_profile::SameName(e.key, keyName);
    });
    // Deleting removes the first matching entry only, and the file is still rewritten.
    if (value == nullptr) {
        if (entryAt != entries.end()) {
            entries.erase(entryAt);
        }
    } else if (entryAt != entries.end()) {
        // An existing entry keeps its key as the file spelled it; only the value changes.
        entryAt->value = utf8_profile::Utf8FromWide(value);
    } else {
        entries.push_back({keyName, utf8_profile::Utf8FromWide(value), 0});
    }
    return utf8_profile::Write(path, contents) ? TRUE : FALSE;
}
