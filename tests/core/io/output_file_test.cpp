// Output files as the programs write them: a regular file replaced whole, a link's target replaced
// with the link kept, devices, FIFOs and this process's descriptors written directly, folders and
// folders that take no file refused before any work, full disks failing without a trace, several
// outputs kept all or none, and an interrupted program leaving its finished outputs whole and no
// temporary behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/atomic_file.h"
#include "core/io/output_cleanup.h"
#include "core/io/output_path.h"
#include "core/io/output_transaction.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Everything a descriptor gives until its writer closes it.
std::string Drain(int descriptor) {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(descriptor, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("kinovo_output_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string In(const std::string& name) const { return (m_folder / name).string(); }

    std::string Write(const std::string& name, const std::string& content) {
        std::ofstream(In(name), std::ios::binary) << content;
        return In(name);
    }

    // The names in the folder, sorted: temporaries left behind show here.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Names() const { return Names(m_folder); }

    fs::path m_folder;
};

TEST_F(OutputFileTest, ARegularFileIsReplacedWholeAndKeepsItsPermissions) {
    const std::string path = Write("motion.bvh", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(path, "new motion"));
    EXPECT_EQ(ReadAll(path), "new motion");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(In("fresh.csv"), "a,b\n"));
    EXPECT_EQ(ReadAll(In("fresh.csv")), "a,b\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"fresh.csv", "motion.bvh"}));
}

// A link's target is replaced and the link stays a link: absolute, relative, through a chain of
// links, or pointing to a file that does not exist yet.
TEST_F(OutputFileTest, ASymbolicLinksTargetIsReplacedAndTheLinkStays) {
    fs::create_directories(m_folder / "data");
    const struct {
        const char* what;
        std::string link;
        std::string target;
    } cases[] = {
        {"absolute", "absolute.bvh", In("data/absolute_target.bvh")},
        {"relative", "relative.bvh", "data/relative_target.bvh"},
        {"a chain of links", "chain.bvh", "relative.bvh"},
        {"pointing to nothing yet", "dangling.bvh", "data/not_yet.bvh"},
    };
    Write("data/absolute_target.bvh", "old");
    Write("data/relative_target.bvh", "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.target, m_folder / c.link);
        const std::string content = std::string("written through ") + c.what;
        ASSERT_TRUE(WriteFileAtomically(In(c.link), content));
        EXPECT_TRUE(fs::is_symlink(m_folder / c.link));
        EXPECT_EQ(fs::read_symlink(m_folder / c.link), c.target);
        EXPECT_EQ(ReadAll(In(c.link)), content);
    }
    EXPECT_EQ(ReadAll(In("data/relative_target.bvh")), "written through a chain of links");
    EXPECT_EQ(ReadAll(In("data/not_yet.bvh")), "written through pointing to nothing yet");
    EXPECT_EQ(
        Names(m_folder / "data"),
        (std::vector<std::string>{"absolute_target.bvh", "not_yet.bvh", "relative_target.bvh"}));
}

TEST_F(OutputFileTest, WhatCannotTakeAFileIsRefusedBeforeAnyWork) {
    fs::create_directories(m_folder / "taken.bvh");
    fs::create_symlink("loop_b", m_folder / "loop_a");
    fs::create_symlink("loop_a", m_folder / "loop_b");
    fs::create_symlink("taken.bvh", m_folder / "to_folder.bvh");
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = In("socket.bvh");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::vector<std::string> before = Names();
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {In("taken.bvh"), "it is a folder, not a file"},
        {In("to_folder.bvh"), "it is a folder, not a file"},
        {In("none/motion.bvh"), "No such file or directory"},
        {In("loop_a"), "Too many levels of symbolic links"},
        {socketPath, "it is a socket, not a file"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string message = "Cannot write \"" + c.path + "\": " + c.reason;
        EXPECT_EQ(CheckOutputPath(c.path).Message(), message);
        EXPECT_EQ(WriteFileAtomically(c.path, "x").Message(), message);
        COutputTransaction transaction;
        EXPECT_EQ(transaction.Write(c.path, "x").Message(), message);
    }
    close(listening);
    EXPECT_EQ(Names(), before);
    // What can take a file says so and leaves nothing.
    for (const std::string& path :
         {In("new.bvh"), std::string("/dev/null"), std::string("/dev/stdout")}) {
        EXPECT_TRUE(CheckOutputPath(path)) << CheckOutputPath(path).Message();
    }
    EXPECT_EQ(Names(), before);
}

// A folder where no file can be made: read-only (a file system mounted so, which binds root too),
// or, for another user than root, one without write permission.
TEST_F(OutputFileTest, AReadOnlyFolderIsRefused) {
    const fs::path readOnly = m_folder / "read_only";
    fs::create_directories(readOnly);
    if (mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
        GTEST_SKIP() << "no file system can be mounted here (" << std::strerror(errno) << ")";
    }
    const std::string path = (readOnly / "motion.bvh").string();
    const std::string message = "Cannot write \"" + path + "\": Read-only file system";
    EXPECT_EQ(CheckOutputPath(path).Message(), message);
    EXPECT_EQ(WriteFileAtomically(path, "x").Message(), message);
    umount(readOnly.c_str());
}

TEST_F(OutputFileTest, AFolderWithoutWritePermissionIsRefused) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes in any folder whatever its permissions";
    }
    const fs::path locked = m_folder / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string path = (locked / "motion.bvh").string();
    EXPECT_EQ(CheckOutputPath(path).Message(), "Cannot write \"" + path + "\": Permission denied");
    fs::permissions(locked, fs::perms::owner_all);
}

// A full disk: the write fails, the file it would have replaced is untouched, and no temporary
// is left. /dev/full is full at once; a small tmpfs fills as it is written.
TEST_F(OutputFileTest, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
    EXPECT_EQ(WriteFileAtomically("/dev/full", "x").Message(),
              "Cannot write \"/dev/full\": No space left on device");
    const fs::path small = m_folder / "small";
    fs::create_directories(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno)
                     << "): only /dev/full is checked";
    }
    const std::string path = (small / "angles.csv").string();
    std::ofstream(path) << "the old angles";
    const Status written = WriteFileAtomically(path, std::string(1 << 20, 'a'));
    EXPECT_EQ(written.Message(), "Cannot write \"" + path + "\": No space left on device");
    EXPECT_EQ(ReadAll(path), "the old angles");
    EXPECT_EQ(Names(small), std::vector<std::string>{"angles.csv"});
    umount(small.c_str());
}

TEST_F(OutputFileTest, DevicesFifosAndDescriptorsAreWrittenDirectly) {
    const std::string content(200000, 'm');  // more than a pipe holds at once
    ASSERT_TRUE(WriteFileAtomically("/dev/null", content));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A FIFO's reader gets everything, and the FIFO stays one.
    const std::string fifo = In("motion.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        const int descriptor = open(fifo.c_str(), O_RDONLY);
        received = Drain(descriptor);
        close(descriptor);
    });
    const Status written = WriteFileAtomically(fifo, content);
    reader.join();
    EXPECT_TRUE(written) << written.Message();
    EXPECT_EQ(received, content);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Names(), std::vector<std::string>{"motion.fifo"});

    // /dev/stdout of a program whose standard output is a pipe, and one appended to by the shell
    // (`>> log`): both are written where the descriptor stands.
    const std::string log = Write("log.txt", "earlier lines\n");
    for (const bool toPipe : {true, false}) {
        SCOPED_TRACE(toPipe ? "a pipe" : "a file appended to");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        if (child == 0) {
            const int out = toPipe ? ends[1] : open(log.c_str(), O_WRONLY | O_APPEND);
            dup2(out, STDOUT_FILENO);
            _exit(WriteFileAtomically("/dev/stdout", content) ? 0 : 1);
        }
        close(ends[1]);
        const std::string piped = Drain(ends[0]);
        close(ends[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(toPipe ? piped : ReadAll(log), toPipe ? content : "earlier lines\n" + content);
    }

    // A pipe whose reader has gone: a message, not the end of the program.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    EXPECT_EQ(WriteFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), content).Message(),
              "Cannot write \"/proc/self/fd/" + std::to_string(ends[1]) + "\": Broken pipe");
    close(ends[1]);
}

TEST_F(OutputFileTest, ATransactionKeepsItsOutputsAllOrNone) {
    const std::string bvh = Write("motion.bvh", "old motion");
    const std::string csv = Write("joints.csv", "old joints");
    {
        // A later step fails: nothing changes and nothing is left.
        COutputTransaction transaction;
        ASSERT_TRUE(transaction.Write(bvh, "new motion"));
        ASSERT_TRUE(transaction.Write(csv, "new joints"));
        EXPECT_EQ(transaction.Write(In("none/angles.csv"), "x").Message(),
                  "Cannot write \"" + In("none/angles.csv") + "\": No such file or directory");
        const std::string again = (m_folder / "." / "motion.bvh").string();
        EXPECT_EQ(transaction.Write(again, "twice").Message(),
                  "Cannot write \"" + again + "\": it is written twice, as \"" + bvh + "\" too");
        EXPECT_EQ(Names().size(), 4u);  // the two outputs and their temporaries
    }
    EXPECT_EQ(ReadAll(bvh), "old motion");
    EXPECT_EQ(ReadAll(csv), "old joints");
    EXPECT_EQ(Names(), (std::vector<std::string>{"joints.csv", "motion.bvh"}));
    {
        // A stream that fails at the commit leaves the files as they were.
        COutputTransaction transaction;
        ASSERT_TRUE(transaction.Write(bvh, "new motion"));
        ASSERT_TRUE(transaction.Write("/dev/full", "the angles"));
        EXPECT_EQ(transaction.Commit().Message(),
                  "Cannot write \"/dev/full\": No space left on device");
    }
    EXPECT_EQ(ReadAll(bvh), "old motion");
    EXPECT_EQ(Names(), (std::vector<std::string>{"joints.csv", "motion.bvh"}));
    {
        COutputTransaction transaction;
        ASSERT_TRUE(transaction.Write(bvh, "new motion"));
        ASSERT_TRUE(transaction.Write(csv, "new joints"));
        ASSERT_TRUE(transaction.Write("/dev/null", "the angles"));
        ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(ReadAll(bvh), "new motion");
    EXPECT_EQ(ReadAll(csv), "new joints");
    EXPECT_EQ(Names(), (std::vector<std::string>{"joints.csv", "motion.bvh"}));
}

// SIGINT and SIGTERM in a child process while it writes: outputs already in place are whole, the
// outputs it was writing keep their old content, and no temporary is left. The child is stopped
// once between writes of a transaction (its temporaries certainly live), and once at whatever
// moment in a loop of replacing one file again and again.
TEST_F(OutputFileTest, AnInterruptedProgramLeavesWholeOutputsAndNoTemporary) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string bvh = Write("motion.bvh", "old motion");
        const std::string csv = Write("joints.csv", "old joints");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            InstallOutputCleanup();
            COutputTransaction transaction;
            if (!WriteFileAtomically(In("done.txt"), "finished before") ||
                !transaction.Write(bvh, "new motion") || !transaction.Write(csv, "new joints")) {
                _exit(1);
            }
            (void)!write(ready[1], "w", 1);
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char told = 0;
        ASSERT_EQ(read(ready[0], &told, 1), 1);
        close(ready[0]);
        EXPECT_EQ(Names().size(), 5u);  // done.txt, the two outputs and their temporaries
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(ReadAll(In("done.txt")), "finished before");
        EXPECT_EQ(ReadAll(bvh), "old motion");
        EXPECT_EQ(ReadAll(csv), "old joints");
        EXPECT_EQ(Names(), (std::vector<std::string>{"done.txt", "joints.csv", "motion.bvh"}));
        fs::remove(In("done.txt"));
    }

    // Replacing one file over and over, stopped at whatever moment: it holds one whole version.
    const std::string first(4 << 20, 'a');
    const std::string second(4 << 20, 'b');
    const std::string path = In("replaced.bvh");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        InstallOutputCleanup();
        for (int k = 0;; ++k) {
            if (!WriteFileAtomically(path, k % 2 == 0 ? first : second)) {
                _exit(1);
            }
            if (k == 0) {
                (void)!write(ready[1], "w", 1);
            }
        }
    }
    close(ready[1]);
    char told = 0;
    ASSERT_EQ(read(ready[0], &told, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const std::string left = ReadAll(path);
    EXPECT_TRUE(left == first || left == second) << left.size() << " bytes";
    EXPECT_EQ(Names(), (std::vector<std::string>{"joints.csv", "motion.bvh", "replaced.bvh"}));
}

}  // namespace
}  // namespace kinovo
