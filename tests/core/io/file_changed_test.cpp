// A file that another program shortens, rewrites, replaces or deletes while Kinovo reads it: the
// read ends with "it changed while it was read", never with the process. The large files are
// sparse (a few megabytes of content, then a hole up to well past the size from which files are
// mapped), and another process shortens them part way through the reading, as a user's program
// would.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/capture_readers.h"
#include "core/io/file_bytes.h"
#include "core/take_loading.h"
#include "core/take_source.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/drifting_take.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;

// Sparse files are this large: mapped, as every file of 64 MB and more is.
constexpr off_t kSparseSize = off_t{80} << 20;
// Where another process cuts them: inside the content, past the first few pages.
constexpr off_t kCutAt = off_t{512} << 10;

class FileChangedTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("kinovo_file_changed_" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // content, then a hole of zeros up to kSparseSize bytes.
    std::string WriteSparse(const std::string& name, const std::string& content) {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_EQ(truncate(path.c_str(), kSparseSize), 0);
        return path;
    }

    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fs::path m_folder;
};

// Shortens the file at path to size bytes from a process of its own, and waits for it.
void ShortenFromAnotherProcess(const std::string& path, off_t size) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(truncate(path.c_str(), size) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not shorten";
}

// A text of `bytes` bytes, each line telling its place, so that a page read from another place
// shows.
std::string NumberedLines(std::size_t bytes) {
    std::string text;
    char line[32];
    while (text.size() < bytes) {
        std::snprintf(line, sizeof line, "%015zu\n", text.size());
        text += line;
    }
    return text;
}

TEST_F(FileChangedTest, AMappedFileShortenedWhileReadReadsZerosPastTheCutAndSaysSo) {
    const std::string content = NumberedLines(std::size_t{4} << 20);
    const std::string path = WriteSparse("sparse.bin", content);
    const Result<FileBytes> file = FileBytes::Read(path);
    ASSERT_TRUE(file) << file.Message();
    const FileBytes& bytes = file.Value();
    ASSERT_TRUE(bytes.IsMapped());
    ASSERT_EQ(bytes.Size(), static_cast<std::size_t>(kSparseSize));
    EXPECT_TRUE(bytes.CheckUnchanged());
    // Read up to the cut, cut, then read on to the end: without the guard this ends the process.
    ASSERT_EQ(bytes.Text().substr(0, kCutAt), std::string_view(content).substr(0, kCutAt));
    ShortenFromAnotherProcess(path, kCutAt);
    std::size_t nonZero = 0;
    for (const std::byte b : bytes.Bytes().subspan(kCutAt)) {
        nonZero += b != std::byte{0};
    }
    EXPECT_EQ(nonZero, 0u);
    EXPECT_EQ(bytes.Text().substr(0, kCutAt), std::string_view(content).substr(0, kCutAt));
    EXPECT_EQ(bytes.CheckUnchanged().Message(),
              "The file \"" + path + "\" cannot be read: it changed while it was read.");

    // A file mapped later, at the same place or another, is read as it is.
    const std::string other = WriteSparse("other.bin", content);
    const Result<FileBytes> again = FileBytes::Read(other);
    ASSERT_TRUE(again) << again.Message();
    EXPECT_EQ(again.Value().Text().substr(0, content.size()), content);
    EXPECT_TRUE(again.Value().CheckUnchanged());
}

// A mapped file keeps its bytes when it is replaced or deleted (the old file lives on while it is
// mapped), but they are no longer the file's; a write in place reaches the mapping itself.
TEST_F(FileChangedTest, AMappedFileReplacedDeletedOrWrittenToIsNoLongerTheFilesBytes) {
    const std::string content = NumberedLines(200000);
    const struct {
        const char* what;
        void (*change)(const std::string& path, const std::string& spare);
        bool changed;
    } cases[] = {
        {"left alone", [](const std::string&, const std::string&) {}, false},
        {"deleted", [](const std::string& path, const std::string&) { unlink(path.c_str()); },
         true},
        {"replaced",
         [](const std::string& path, const std::string& spare) {
             rename(spare.c_str(), path.c_str());
         },
         true},
        {"written to in place",
         [](const std::string& path, const std::string&) {
             const int fd = open(path.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(pwrite(fd, "X", 1, 100), 1);
             close(fd);
         },
         true},
        {"shortened by a byte",
         [](const std::string& path, const std::string&) {
             ShortenFromAnotherProcess(path, 199999);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("file.bin", content);
        const std::string spare = Write("spare.bin", "another file");
        // Written an hour ago, as files read are: a write now changes its time whatever the
        // clock's grain.
        const timespec past[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
        const Result<FileBytes> file = FileBytes::Read(path, 0);
        ASSERT_TRUE(file) << file.Message();
        ASSERT_TRUE(file.Value().IsMapped());
        c.change(path, spare);
        const Status unchanged = file.Value().CheckUnchanged();
        EXPECT_EQ(!unchanged, c.changed) << unchanged.Message();
        if (c.changed) {
            EXPECT_EQ(unchanged.Message(),
                      "The file \"" + path + "\" cannot be read: it changed while it was read.");
        }
        fs::remove(path);
        fs::remove(spare);
    }
}

// The loaders over a file shortened part way through their reading: take texts and TRC files by
// the first word of their progress, C3D files between their mapping and their reading (they are
// read in one step). Each ends with the message and no data.
TEST_F(FileChangedTest, EveryReaderOfAShortenedFileEndsWithTheMessage) {
    const std::string changed = " cannot be read: it changed while it was read.";
    // The take text, cut once its first pass has told of its first four megabytes: the second
    // pass reads zeros past the cut.
    const std::string takeText = testing::DriftingTakeText(6000);
    ASSERT_GT(takeText.size(), static_cast<std::size_t>(2 * kCutAt));
    const std::string take = WriteSparse("take.txt", takeText);
    bool cut = false;
    const TextProgress cutting = [&](std::size_t, std::size_t, double) {
        if (!cut) {
            ShortenFromAnotherProcess(take, kCutAt);
            cut = true;
        }
        return true;
    };
    const TakeTextReading read = ReadTake(TakeSource::File(take), TakeTextMarkers::all, cutting);
    EXPECT_TRUE(cut);
    EXPECT_EQ(read.result.status, TakeLoadStatus::notFound);
    EXPECT_EQ(read.result.Message(), "The file \"" + take + "\"" + changed);
    EXPECT_EQ(read.data.FrameCount(), 0u);

    // The same through the loader every program uses, and a TRC file.
    std::string trc =
        "PathFileType\t4\t(X/Y/Z)\tcut.trc\n"
        "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\n"
        "100\t100\t40000\t2\tmm\t100\n"
        "Frame#\tTime\tLASI\t\t\tRASI\t\t\n\t\tX1\tY1\tZ1\tX2\tY2\tZ2\n";
    for (int f = 1; f <= 40000; ++f) {
        trc += std::to_string(f) + "\t" + std::to_string(f / 100.0) +
               "\t100.5\t200.25\t900\t-100.5\t200.25\t900\n";
    }
    for (const std::string& path : {WriteSparse("take_again.txt", testing::DriftingTakeText(6000)),
                                    WriteSparse("cut.trc", trc)}) {
        SCOPED_TRACE(path);
        bool shortened = false;
        TakeLoadOptions options;
        options.progress = [&](double) {
            if (!shortened) {
                ShortenFromAnotherProcess(path, kCutAt);
                shortened = true;
            }
            return true;
        };
        const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path), options);
        EXPECT_TRUE(shortened);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.Message(), "The file \"" + path + "\"" + changed);
    }

    // A C3D file, cut once it is mapped: the reader reads zeros where its frames were.
    const std::vector<std::byte> c3d = testing::DriftingC3d(20000);
    ASSERT_GT(c3d.size(), static_cast<std::size_t>(2 * kCutAt));
    const std::string c3dPath =
        WriteSparse("cut.c3d", std::string(reinterpret_cast<const char*>(c3d.data()), c3d.size()));
    const Result<FileBytes> file = FileBytes::Read(c3dPath);
    ASSERT_TRUE(file) << file.Message();
    ASSERT_TRUE(file.Value().IsMapped());
    ShortenFromAnotherProcess(c3dPath, kCutAt);
    const Result<Capture> reading = ReadCapture(file.Value().Bytes(), c3dPath);
    EXPECT_TRUE(!reading || reading.Value().info.format == "C3D");
    EXPECT_EQ(file.Value().CheckUnchanged().Message(), "The file \"" + c3dPath + "\"" + changed);
}

// The guard takes only the faults of the mappings it guards: a fault anywhere else still ends the
// process as it would have (in the sanitizer build, through the sanitizer's own report).
TEST_F(FileChangedTest, AFaultOutsideTheGuardedMappingsStillEndsTheProcess) {
    const std::string guarded = WriteSparse("guarded.bin", NumberedLines(100000));
    const std::string bare = WriteSparse("bare.bin", NumberedLines(100000));
    const auto endedAbnormally = [](int status) {
        return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    };
    EXPECT_EXIT(
        {
            const Result<FileBytes> file = FileBytes::Read(guarded);
            if (!file || !file.Value().IsMapped()) {
                std::_Exit(0);
            }
            const int fd = open(bare.c_str(), O_RDONLY);
            const auto* mapped = static_cast<const volatile char*>(
                mmap(nullptr, kSparseSize, PROT_READ, MAP_PRIVATE, fd, 0));
            if (ftruncate(open(bare.c_str(), O_WRONLY), 0) != 0) {
                std::_Exit(0);
            }
            // Past the end of the bare file: a read the guard must leave alone.
            [[maybe_unused]] const char past = mapped[kCutAt];
            std::_Exit(0);
        },
        endedAbnormally, "");
}

// Read into memory, a file is its bytes as they were read: changed afterwards, it is still whole.
TEST_F(FileChangedTest, AFileReadIntoMemoryStaysWhatWasRead) {
    const std::string content = NumberedLines(100000);
    const std::string path = Write("small.txt", content);
    const Result<FileBytes> file = FileBytes::Read(path);
    ASSERT_TRUE(file) << file.Message();
    ASSERT_FALSE(file.Value().IsMapped());
    ShortenFromAnotherProcess(path, 10);
    EXPECT_EQ(file.Value().Text(), content);
    EXPECT_TRUE(file.Value().CheckUnchanged());
}

}  // namespace
}  // namespace kinovo
