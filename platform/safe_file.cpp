// The file operations of safe_file.h over the POSIX calls of Linux: O_TMPFILE where the file
// system has it, so that a killed run leaves no temporary file behind.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <random>
#include <string>

namespace safe_file {
namespace {

// How many symlinks may lead to a file before the chain counts as a loop, as the kernel counts.
constexpr int kMostLinks = 40;
// The longest name a folder entry may have here.
constexpr std::size_t kLongestName = 255;

Failure SystemFailure(std::string what, int error) {
    return Failure{std::move(what), std::error_code(error, std::generic_category())};
}

// A file descriptor closed at the end of its scope, unless taken.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    int get() const { return descriptor_; }
    // Closes it now: a close can report a write that failed late, so its result counts.
    bool Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return close(descriptor) == 0;
    }

  private:
    int descriptor_;
};

// The file a chain of symlinks ends at, which need not exist yet.
std::optional<Failure> FollowLinks(std::filesystem::path& file) {
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat status {};
        if (lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return std::nullopt;
        }
        std::string destination(static_cast<std::size_t>(status.st_size) + 256, '\0');
        const ssize_t length = readlink(file.c_str(), destination.data(), destination.size());
        if (length < 0) {
            return SystemFailure("cannot be followed", errno);
        }
        destination.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(destination);
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return SystemFailure("cannot be followed", ELOOP);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;

// ".NAME.", the start of every temporary name beside file, cut so that the whole name fits a
// folder entry.
std::string HiddenPrefix(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::string prefix = ".";
    prefix.append(name, 0, kLongestName - 2 - kRandomLetters).append(".");
    return prefix;
}

// A hidden name beside file, ".NAME.XXXXXX".
std::filesystem::path HiddenName(const std::filesystem::path& file, std::mt19937& random) {
    std::string hidden = HiddenPrefix(file);
    for (std::size_t letter = 0; letter < kRandomLetters; ++letter) {
        hidden += kNameLetters[random() % (sizeof(kNameLetters) - 1)];
    }
    return FolderOf(file) / hidden;
}

// The kernel cannot put an unnamed file in place of another in one step: it gets a hidden
// name first and is renamed a moment later, and a run killed in between leaves it. A later
// save of the same file removes such a file once its name is a second old (its change time
// is when it was named; a live save renames it within microseconds).
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = HiddenPrefix(file);
    const std::filesystem::path folder = FolderOf(file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + kRandomLetters ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of(kNameLetters, prefix.size()) != std::string::npos) {
            continue;
        }
        struct stat status {};
        struct timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        if (lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_nlink == 1 && now.tv_sec - status.st_ctim.tv_sec > 1) {
            unlink(entry.path().c_str());
        }
    }
}

std::mt19937 RandomNames() {
    std::random_device device;
    return std::mt19937(device() ^ static_cast<unsigned>(getpid()));
}

// What the target is now: its permissions and owner, if it exists.
struct OldFile {
    bool exists = false;
    struct stat status {};
};

// The checks made before anything is written: the chain of links, the kind of file, its
// write permission, and whether it is one of the inputs.
std::optional<Failure> CheckTarget(std::filesystem::path& file,
                                   const std::vector<std::filesystem::path>& inputs, OldFile& old) {
    if (auto failure = FollowLinks(file)) {
        return failure;
    }
    if (stat(file.c_str(), &old.status) != 0) {
        if (errno != ENOENT) {
            return SystemFailure("cannot be written", errno);
        }
        return std::nullopt;
    }
    old.exists = true;
    if (S_ISDIR(old.status.st_mode)) {
        return SystemFailure("a folder, not a file", EISDIR);
    }
    if (!S_ISREG(old.status.st_mode)) {
        return Failure{"not a regular file", {}};
    }
    for (const std::filesystem::path& input : inputs) {
        struct stat inputStatus {};
        if (stat(input.c_str(), &inputStatus) == 0 && inputStatus.st_dev == old.status.st_dev &&
            inputStatus.st_ino == old.status.st_ino) {
            return Failure{"the same file as the one being read", {}};
        }
    }
    // Root may write anywhere, but a file nobody may write is still meant to stay as it is.
    if ((old.status.st_mode & 0222) == 0) {
        return SystemFailure("read-only", EACCES);
    }
    if (access(file.c_str(), W_OK) != 0) {
        return SystemFailure("cannot be written", errno);
    }
    return std::nullopt;
}

// Gives the new file the old one's owner, group and permissions where the program may.
void KeepOwnerAndMode(int descriptor, const OldFile& old) {
    mode_t mode = 0;
    if (old.exists) {
        mode = old.status.st_mode & 07777;
        if (fchown(descriptor, old.status.st_uid, old.status.st_gid) != 0 &&
            fchown(descriptor, static_cast<uid_t>(-1), old.status.st_gid) != 0) {
            // The file's group would be another one: it gets nothing the old group had.
            mode &= ~static_cast<mode_t>(070);
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(descriptor, mode);
}

}  // namespace

std::string Describe(const Failure& failure) {
    if (!failure.code) {
        return failure.what;
    }
    return failure.what + " (" + failure.code.message() + ")";
}

std::optional<Failure> ReadRegularFile(const std::filesystem::path& file, std::uintmax_t limit,
                                       std::string& bytes) {
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    Descriptor descriptor(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (descriptor.get() < 0) {
        return SystemFailure("cannot be read", errno);
    }
    struct stat status {};
    if (fstat(descriptor.get(), &status) != 0) {
        return SystemFailure("cannot be read", errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return SystemFailure("a folder, not a file", EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure{"not a regular file", {}};
    }
    const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return Failure{tooLarge, {}};
    }
    bytes.resize(static_cast<std::size_t>(limit) + 1);
    std::size_t used = 0;
    // The file may grow while it is read: one byte past the limit is enough to know.
    while (used < bytes.size()) {
        const ssize_t got = read(descriptor.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            bytes.clear();
            return SystemFailure("cannot be read", errno);
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    if (used > limit) {
        bytes.clear();
        return Failure{tooLarge, {}};
    }
    return std::nullopt;
}

std::optional<Failure> ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                                   const std::vector<std::filesystem::path>& inputs) {
    std::filesystem::path file = target;
    OldFile old;
    if (auto failure = CheckTarget(file, inputs, old)) {
        return failure;
    }
    const std::filesystem::path folder = FolderOf(file);
    std::mt19937 random = RandomNames();
    RemoveStaleTemporaries(file);

    // An unnamed file first: should the program die now, nothing is left in the folder.
    bool unnamed = true;
    std::filesystem::path temporary;
    int opened = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (opened < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        unnamed = false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = HiddenName(file, random);
            opened = open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (opened >= 0 || errno != EEXIST) {
                break;
            }
        }
    }
    if (opened < 0) {
        return SystemFailure("cannot be written in its folder", errno);
    }
    Descriptor descriptor(opened);
    // Removes the named temporary file, if there is one, and gives failure back.
    const auto undo = [&](Failure failure) -> std::optional<Failure> {
        if (!temporary.empty()) {
            unlink(temporary.c_str());
        }
        return failure;
    };
    if (!WriteAll(descriptor.get(), bytes)) {
        return undo(SystemFailure("cannot be written", errno));
    }
    KeepOwnerAndMode(descriptor.get(), old);
    if (fsync(descriptor.get()) != 0) {
        return undo(SystemFailure("cannot be written", errno));
    }
    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = HiddenName(file, random);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                break;
            }
            const int error = errno;
            temporary.clear();
            if (error != EEXIST) {
                return SystemFailure("cannot be written in its folder", error);
            }
        }
        if (temporary.empty()) {
            return SystemFailure("cannot be written in its folder", EEXIST);
        }
    }
    if (!descriptor.Close()) {
        return undo(SystemFailure("cannot be written", errno));
    }
    if (rename(temporary.c_str(), file.c_str()) != 0) {
        return undo(SystemFailure("cannot be replaced", errno));
    }
    // The new name is only lasting once the folder is on the disk too; the file is already
    // whole, so a folder that cannot be synced (some file systems refuse) is no failure.
    Descriptor folderDescriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderDescriptor.get() >= 0) {
        fsync(folderDescriptor.get());
    }
    return std::nullopt;
}

std::optional<Failure> ReplaceFileByWriter(
    const std::filesystem::path& target,
    const std::function<bool(const std::filesystem::path& name)>& write,
    const std::vector<std::filesystem::path>& inputs) {
    {
        std::filesystem::path file = target;
        OldFile old;
        if (auto failure = CheckTarget(file, inputs, old)) {
            return failure;
        }
    }
    std::string bytes;
    if (auto failure = CaptureWriter(write, bytes)) {
        return failure;
    }
    return ReplaceFile(target, bytes, inputs);
}

std::optional<Failure> CaptureWriter(
    const std::function<bool(const std::filesystem::path& name)>& write, std::string& bytes) {
    bytes.clear();
    // The writer writes into memory, where it cannot run out of disk without anyone knowing;
    // the checked writes happen afterwards.
    Descriptor memory(memfd_create("zeveruv-output", MFD_CLOEXEC));
    if (memory.get() < 0) {
        return SystemFailure("cannot be written", errno);
    }
    if (!write("/proc/self/fd/" + std::to_string(memory.get()))) {
        return Failure{"cannot be written", {}};
    }
    struct stat status {};
    if (fstat(memory.get(), &status) != 0) {
        return SystemFailure("cannot be written", errno);
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t got =
            pread(memory.get(), bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            bytes.clear();
            return SystemFailure("cannot be written", got < 0 ? errno : EIO);
        }
        used += static_cast<std::size_t>(got);
    }
    if (bytes.empty()) {
        return Failure{"cannot be written: nothing was produced", {}};
    }
    return std::nullopt;
}

}  // namespace safe_file
