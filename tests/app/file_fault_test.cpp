// Files written under faults, judged by a real filesystem: the payslip command and saving a
// month, each over an old file on a small tmpfs of the test's own, a read-only bind mount,
// special permissions, links and odd names. Runs as root in a private mount namespace
// (unshare -m), so that its mounts are seen by nobody else and vanish with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/main_form.h"
#include "app/month_commands.h"
#include "platform/profile.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct Outcome {
    int exitCode = -1;
    bool killed = false;
    std::string standardError;
};

// Runs the program with arguments given as bytes, as a shell passes them, without a display.
// With killAfter set, the run is killed with SIGKILL after that long.
Outcome RunZeveruv(const std::vector<std::string>& arguments,
                   std::chrono::microseconds killAfter = std::chrono::microseconds::zero()) {
    int pipeEnds[2];
    Outcome run;
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        std::vector<char*> argv{const_cast<char*>(ZEVERUV_PROGRAM)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(ZEVERUV_PROGRAM, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        kill(child, SIGKILL);
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) {
        run.standardError.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A month as the user's file holds it: a few fields and a day.
constexpr const char* kMonth =
    "[form]\nIDC_DAILY_WAGE = 80\nIDC_HOURS_PER_DAY = 8\nIDC_WORKED_1 = 8.00\n";

bool IsWholePdf(const std::string& bytes) {
    return bytes.rfind("%PDF-", 0) == 0 && bytes.size() > 1000 &&
           bytes.compare(bytes.size() - 6, 6, "%%EOF\n") == 0;
}

enum class Operation { Print, Save };
enum class Fault {
    None,
    FullDisk,       // the folder is a 64 KiB tmpfs with no block free
    ReadOnlyMount,  // the folder is bound read-only over itself
    Symlink,        // the target is a symlink to the old file
    HardLink,       // the old file has a second name
    OtherOwner,     // the old file belongs to user and group 1234
    OutputIsInput,  // the target is the month file being printed, through a symlink
    Fifo,           // the target is a FIFO
    MissingFolder,  // the target's folder does not exist
    LongFolder,     // the target's folder path has 300 characters
    NonUtf8Name,    // the target's name has the byte 0xE9, which is not UTF-8
    BackslashName,  // the target's name has a backslash
};

struct FaultRow {
    const char* name;
    Operation operation;
    Fault fault;
    mode_t oldMode;  // 0: there is no old file
    int exitCode;
    // What follows "NAME:0: " on standard error or in the problem; empty when it succeeds.
    std::string reason;
    bool replaced;     // whether the target then has the new content
    mode_t modeAfter;  // of the target afterwards
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

const FaultRow kFaultRows[] = {
    {"PrintOverAGoodFile", Operation::Print, Fault::None, 0644, 0, "", true, 0644},
    {"PrintToANewFile", Operation::Print, Fault::None, 0, 0, "", true, 0644},
    {"PrintOnAFullTmpfs", Operation::Print, Fault::FullDisk, 0644, 2,
     "cannot be written (No space left on device)", false, 0644},
    {"PrintIntoAReadOnlyBindMount", Operation::Print, Fault::ReadOnlyMount, 0644, 2,
     "cannot be written (Read-only file system)", false, 0644},
    {"PrintOverA0600File", Operation::Print, Fault::None, 0600, 0, "", true, 0600},
    {"PrintOverA0444File", Operation::Print, Fault::None, 0444, 2, "read-only (Permission denied)",
     false, 0444},
    {"PrintThroughASymlink", Operation::Print, Fault::Symlink, 0640, 0, "", true, 0640},
    {"PrintOverAHardLink", Operation::Print, Fault::HardLink, 0644, 0, "", true, 0644},
    {"PrintKeepsOwnerAndGroup", Operation::Print, Fault::OtherOwner, 0640, 0, "", true, 0640},
    {"PrintOverItsOwnInput", Operation::Print, Fault::OutputIsInput, 0644, 2,
     "the same file as the one being read", false, 0644},
    {"PrintToAFifo", Operation::Print, Fault::Fifo, 0644, 2, "not a regular file", false, 0644},
    {"PrintIntoAMissingFolder", Operation::Print, Fault::MissingFolder, 0, 2,
     "cannot be written in its folder (No such file or directory)", false, 0},
    {"PrintInto300CharacterFolder", Operation::Print, Fault::LongFolder, 0644, 0, "", true, 0644},
    {"PrintFromAndToNonUtf8Names", Operation::Print, Fault::NonUtf8Name, 0644, 0, "", true, 0644},
    {"PrintToANameWithABackslash", Operation::Print, Fault::BackslashName, 0, 0, "", true, 0644},

    {"SaveOverAGoodFile", Operation::Save, Fault::None, 0644, 0, "", true, 0644},
    {"SaveOnAFullTmpfs", Operation::Save, Fault::FullDisk, 0644, 2,
     "cannot be written (No space left on device)", false, 0644},
    {"SaveIntoAReadOnlyBindMount", Operation::Save, Fault::ReadOnlyMount, 0644, 2,
     "cannot be written (Read-only file system)", false, 0644},
    {"SaveOverA0600File", Operation::Save, Fault::None, 0600, 0, "", true, 0600},
    {"SaveOverA0444File", Operation::Save, Fault::None, 0444, 2, "read-only (Permission denied)",
     false, 0444},
    {"SaveThroughASymlink", Operation::Save, Fault::Symlink, 0640, 0, "", true, 0640},
    {"SaveOverAHardLink", Operation::Save, Fault::HardLink, 0644, 0, "", true, 0644},
    {"SaveKeepsOwnerAndGroup", Operation::Save, Fault::OtherOwner, 0640, 0, "", true, 0640},
    {"SaveToAFifo", Operation::Save, Fault::Fifo, 0644, 2, "not a regular file", false, 0644},
    {"SaveIntoAMissingFolder", Operation::Save, Fault::MissingFolder, 0, 2,
     "cannot be written in its folder (No such file or directory)", false, 0},
    {"SaveInto300CharacterFolder", Operation::Save, Fault::LongFolder, 0644, 0, "", true, 0644},
    {"SaveToANonUtf8Name", Operation::Save, Fault::NonUtf8Name, 0644, 0, "", true, 0644},
    {"SaveToANameWithABackslash", Operation::Save, Fault::BackslashName, 0, 0, "", true, 0644},
};

// Every test gets a tmpfs of its own, mounted in the test's private mount namespace.
class FileFaultTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(geteuid(), 0u) << "the fault table mounts file systems and needs root";
        // Mounting in the machine's own namespace would show the mounts to everyone.
        const fs::path parent = "/proc/" + std::to_string(getppid()) + "/ns/mnt";
        ASSERT_NE(fs::read_symlink("/proc/self/ns/mnt"), fs::read_symlink(parent))
            << "run this test through unshare -m";
        const char* base = std::getenv("TEST_TMPDIR");
        root_ = fs::path(base != nullptr ? base : "/tmp") / "faults";
        fs::create_directories(root_);
        ASSERT_EQ(mount("zeveruv-faults", root_.c_str(), "tmpfs", 0, "size=4m,mode=0755"), 0);
        umask(022);
        fs::create_directories(root_ / "input");
        fs::create_directories(root_ / "out");
        month_ = root_ / "input" / "mehr.zeveruv";
        WriteAll(month_, kMonth);
    }
    void TearDown() override {
        // The namespace ends with the process; the mounts are undone for the next test.
        umount2((root_ / "out").c_str(), MNT_DETACH);
        umount2(root_.c_str(), MNT_DETACH);
    }

    fs::path root_;
    fs::path month_;
};

class FaultTableTest : public FileFaultTest, public ::testing::WithParamInterface<FaultRow> {};

// The old file's bytes: a payslip of about 19 KB, or a month.
std::string OldBytes(Operation operation) {
    if (operation == Operation::Print) {
        std::string bytes = "%PDF-1.4 the old payslip\n";
        while (bytes.size() < 19000) {
            bytes += "old payslip line\n";
        }
        return bytes + "%%EOF\n";
    }
    return "[form]\nIDC_DAILY_WAGE = 80\n";
}

bool HasNewContent(Operation operation, const std::string& bytes) {
    return operation == Operation::Print ? IsWholePdf(bytes)
                                         : bytes.find("IDC_DAILY_WAGE = 95\n") != std::string::npos;
}

// Every name below folder, as bytes, relative to it.
std::set<std::string> NamesBelow(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(fs::relative(entry.path(), folder).string());
    }
    return names;
}

TEST_P(FaultTableTest, LeavesTheOldFileOrAWholeNewOne) {
    const FaultRow& row = GetParam();
    fs::path folder = root_ / "out";
    std::string fileName = "payslip";
    if (row.fault == Fault::FullDisk) {
        ASSERT_EQ(mount("zeveruv-full", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755"), 0);
    }
    if (row.fault == Fault::LongFolder) {
        folder /= std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(93, 'c');
        fs::create_directories(folder);
        ASSERT_GE(folder.string().size(), 300u);
    }
    if (row.fault == Fault::NonUtf8Name) {
        fileName = "n\xE9we";
    }
    if (row.fault == Fault::BackslashName) {
        fileName = "pay\\slip";
    }
    const std::string extension = row.operation == Operation::Print ? ".pdf" : ".zeveruv";
    fs::path target = folder / (fileName + extension);
    fs::path file = target;  // the file the old bytes are in
    if (row.fault == Fault::Symlink) {
        file = folder / ("real" + extension);
    }
    if (row.fault == Fault::MissingFolder) {
        target = folder / "missing" / ("payslip" + extension);
        file = target;
    }
    const std::string old = OldBytes(row.operation);
    if (row.oldMode != 0) {
        WriteAll(file, old);
        ASSERT_EQ(chmod(file.c_str(), row.oldMode), 0);
    }
    if (row.fault == Fault::Symlink) {
        fs::create_symlink(file.filename(), target);
    }
    if (row.fault == Fault::HardLink) {
        fs::create_hard_link(file, folder / "second name");
    }
    if (row.fault == Fault::OtherOwner) {
        ASSERT_EQ(chown(file.c_str(), 1234, 1234), 0);
    }
    if (row.fault == Fault::Fifo) {
        fs::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), row.oldMode), 0);
    }
    fs::path input = month_;
    if (row.fault == Fault::OutputIsInput) {
        // The month file is printed over itself, named through a symlink.
        fs::remove(file);
        WriteAll(file, kMonth);
        fs::create_symlink(file.filename(), folder / "link.zeveruv");
        input = folder / "link.zeveruv";
    }
    if (row.fault == Fault::NonUtf8Name) {
        input = root_ / "input" / "m\xE9hr.zeveruv";
        fs::copy_file(month_, input);
    }
    if (row.fault == Fault::FullDisk) {
        // Whatever is free is taken.
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    if (row.fault == Fault::ReadOnlyMount) {
        ASSERT_EQ(mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0);
        ASSERT_EQ(
            mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    }
    const std::set<std::string> namesBefore = NamesBelow(folder);
    // A FIFO is never opened: that would wait for a writer.
    const bool regular = fs::is_regular_file(file);
    const std::string oldContent = regular ? ReadAll(file) : "";

    int exitCode = -1;
    std::string message;
    if (row.operation == Operation::Print) {
        const Outcome run = RunZeveruv({"--print", input.string(), "--output", target.string()});
        exitCode = run.exitCode;
        message = run.standardError;
    } else {
        HWND form =
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
        ASSERT_NE(form, nullptr);
        SetWindowTextW(GetDlgItem(form, IDC_DAILY_WAGE), L"95");
        std::string problem;
        const std::wstring wideTarget = utf8_profile::WideFromPathBytes(target.string());
        exitCode = SaveMonthFile(form, wideTarget.c_str(), &problem) ? 0 : 2;
        message = problem.empty() ? "" : problem + "\n";
        DestroyWindow(form);
    }

    EXPECT_EQ(exitCode, row.exitCode) << message;
    EXPECT_EQ(message, row.reason.empty() ? "" : target.string() + ":0: " + row.reason + "\n");
    const std::string after = regular || row.replaced ? ReadAll(file) : "";
    if (row.replaced) {
        EXPECT_TRUE(HasNewContent(row.operation, after)) << after.substr(0, 200);
    } else if (row.oldMode != 0) {
        EXPECT_EQ(after, oldContent) << "the old file changed";
    } else {
        EXPECT_FALSE(fs::exists(target));
    }
    struct stat status {};
    if (row.modeAfter != 0) {
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, row.modeAfter);
        const uid_t owner = row.fault == Fault::OtherOwner ? 1234 : 0;
        EXPECT_EQ(status.st_uid, owner);
        EXPECT_EQ(status.st_gid, owner);
    }
    if (row.fault == Fault::Symlink) {
        EXPECT_TRUE(fs::is_symlink(target)) << "the link was replaced by a file";
    }
    if (row.fault == Fault::HardLink) {
        // The other name keeps the old file: a replacement splits the link.
        EXPECT_EQ(ReadAll(folder / "second name"), old);
    }
    if (row.fault == Fault::OutputIsInput) {
        EXPECT_EQ(ReadAll(file), kMonth);
    }
    // Nothing is left behind, and nothing else appears.
    std::set<std::string> namesAfter = NamesBelow(folder);
    std::set<std::string> expected = namesBefore;
    if (row.replaced) {
        expected.insert(fs::relative(target, folder).string());
    }
    EXPECT_EQ(namesAfter, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, FaultTableTest, ::testing::ValuesIn(kFaultRows),
                         [](const ::testing::TestParamInfo<FaultRow>& info) {
                             return std::string(info.param.name);
                         });

// What the payslip command is given to read instead of a month file.
struct InputRow {
    const char* name;
    std::string input;  // a path, or "" for the folder of the test's FIFO
    std::string reason;
};

void PrintTo(const InputRow& row, std::ostream* out) {
    *out << row.name;
}

const InputRow kInputRows[] = {
    {"Fifo", "fifo", "not a regular file"},
    {"DevZero", "/dev/zero", "not a regular file"},
    {"Folder", "folder", "a folder, not a file (Is a directory)"},
    {"LargerThanOneMiB", "large.zeveruv", "larger than 1048576 bytes"},
};

class InputTableTest : public FileFaultTest, public ::testing::WithParamInterface<InputRow> {};

TEST_P(InputTableTest, IsRefusedAtOnceAndTheOutputKept) {
    const InputRow& row = GetParam();
    fs::path input = row.input;
    if (input.is_relative()) {
        input = root_ / "input" / row.input;
    }
    // Nobody ever writes to the FIFO: reading it would wait for ever.
    ASSERT_EQ(mkfifo((root_ / "input" / "fifo").c_str(), 0644), 0);
    fs::create_directories(root_ / "input" / "folder");
    WriteAll(root_ / "input" / "large.zeveruv",
             "[form]\n" + std::string((1 << 20) - 7, '#') + "\n");
    const fs::path output = root_ / "out" / "payslip.pdf";
    WriteAll(output, OldBytes(Operation::Print));

    const auto start = std::chrono::steady_clock::now();
    const Outcome run = RunZeveruv({"--print", input.string(), "--output", output.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.standardError, input.string() + ":0: " + row.reason + "\n");
    EXPECT_EQ(ReadAll(output), OldBytes(Operation::Print));
    EXPECT_EQ(NamesBelow(root_ / "out"), std::set<std::string>{"payslip.pdf"});
    // Far below any time a read of the whole input would take; only a hang would pass it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

INSTANTIATE_TEST_SUITE_P(Files, InputTableTest, ::testing::ValuesIn(kInputRows),
                         [](const ::testing::TestParamInfo<InputRow>& info) {
                             return std::string(info.param.name);
                         });

// Runs killed at random moments: after each, the payslip is the old one or a whole new one,
// and the folder holds nothing else but, rarely, the one hidden name of a run killed between
// naming its file and renaming it, which the next run removes.
TEST_F(FileFaultTest, AKilledPrintLeavesAWholeFileAndNothingElse) {
    const fs::path output = root_ / "out" / "payslip.pdf";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunZeveruv({"--print", month_.string(), "--output", output.string()}).exitCode, 0);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::string previous = ReadAll(output);
    ASSERT_TRUE(IsWholePdf(previous));
    std::mt19937 random(20261213);
    std::uniform_int_distribution<long> delay(1, runTime.count() * 6 / 5);
    int killed = 0;
    int replaced = 0;
    int leftBehind = 0;
    constexpr int kRuns = 50;
    for (int runNumber = 0; runNumber < kRuns; ++runNumber) {
        const Outcome run = RunZeveruv({"--print", month_.string(), "--output", output.string()},
                                       std::chrono::microseconds(delay(random)));
        killed += run.killed ? 1 : 0;
        const std::string now = ReadAll(output);
        ASSERT_TRUE(now == previous || IsWholePdf(now)) << "run " << runNumber;
        replaced += now != previous ? 1 : 0;
        previous = now;
        // A run killed in the moment between naming its file and renaming it over the
        // payslip leaves that one hidden name; anything else is a fault.
        std::set<std::string> names = NamesBelow(root_ / "out");
        ASSERT_EQ(names.erase("payslip.pdf"), 1u) << "run " << runNumber;
        for (const std::string& name : names) {
            EXPECT_TRUE(name.rfind(".payslip.pdf.", 0) == 0 && name.size() == 19)
                << "run " << runNumber << " left " << name;
        }
        leftBehind += static_cast<int>(names.size());
    }
    // Most runs were killed before they ended, some after the new file was in place.
    EXPECT_GE(killed, kRuns / 2);
    RecordProperty("killed", killed);
    RecordProperty("replaced", replaced);
    RecordProperty("leftBehind", leftBehind);
    // The next whole run, a little later, removes what killed runs left.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(RunZeveruv({"--print", month_.string(), "--output", output.string()}).exitCode, 0);
    EXPECT_EQ(NamesBelow(root_ / "out"), std::set<std::string>{"payslip.pdf"});
}

// What a run killed between naming its file and renaming it leaves is removed by the next
// run over the same file; other hidden files are not touched.
TEST_F(FileFaultTest, TheNextRunRemovesWhatAKilledRunLeft) {
    const fs::path output = root_ / "out" / "payslip.pdf";
    WriteAll(root_ / "out" / ".payslip.pdf.Ab3xYz", "%PDF-1.4 half of a payslip\n");
    WriteAll(root_ / "out" / ".payslip.pdf.mine", "a file of the user's own\n");
    WriteAll(root_ / "out" / ".other.pdf.Ab3xYz", "another file's\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(RunZeveruv({"--print", month_.string(), "--output", output.string()}).exitCode, 0);
    EXPECT_EQ(NamesBelow(root_ / "out"),
              (std::set<std::string>{"payslip.pdf", ".payslip.pdf.mine", ".other.pdf.Ab3xYz"}));
}

}  // namespace
