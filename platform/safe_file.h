// Reading a whole file of bounded size and replacing a file so that the old one is never lost:
// the two file operations every build of the program shares, over the system's own calls.
// Names and reasons are for the caller to show; nothing here prints.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace safe_file {

// Why a file could not be read or written: what failed, in words, and the system's reason.
struct Failure {
    std::string what;
    std::error_code code;
};

// "what (the system's reason)", or "what" alone when the system gave none.
std::string Describe(const Failure& failure);

// The bytes of a regular file of at most limit bytes. Anything else (a folder, a device, a
// FIFO, a larger file) is refused before a byte of it is read, and a FIFO is never waited on.
std::optional<Failure> ReadRegularFile(const std::filesystem::path& file, std::uintmax_t limit,
                                       std::string& bytes);

// Puts bytes in place of target. The bytes go to a hidden temporary file in the target's
// folder; every write, the sync and the close are checked before the temporary file takes the
// target's name in one step, and the folder is synced after. A symlink is followed: its
// target is replaced and the link stays. The new file keeps the old one's permissions (and on
// Linux its owner and group where the program may set them); a hard link to the old file is
// split, as with any replacement. A target that is not a regular file, a file without any
// write permission, and a target that is the same file as one of inputs (the files the
// content was read from) are refused. On any failure the old file keeps every byte and no
// temporary file stays.
std::optional<Failure> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                   const std::vector<std::filesystem::path>& inputs = {});

// ReplaceFile for content that some other writer (such as a printer driver) puts into a file
// by its name: write gets the name to write to and says whether it succeeded. The content is
// written where a failed write cannot go unnoticed before it replaces target.
std::optional<Failure> ReplaceFileByWriter(
    const std::filesystem::path& target,
    const std::function<bool(const std::filesystem::path& name)>& write,
    const std::vector<std::filesystem::path>& inputs = {});

// Runs write with a name to write to and gives back, in bytes, what it wrote, for content
// that goes somewhere other than a file (standard output). On Linux the name is a file in
// memory, where a full disk cannot cut the content short unnoticed; on Windows a temporary
// file, removed again.
std::optional<Failure> CaptureWriter(
    const std::function<bool(const std::filesystem::path& name)>& write, std::string& bytes);

}  // namespace safe_file
