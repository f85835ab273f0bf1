#include "core/io/output_path.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/io/system_reason.h"
#include "core/io/temporary_file.h"

namespace kinovo {

Status CannotWrite(const std::string& path, Message reason) {
    return Status::Failure(MessageId::cannotWrite, "\"" + path + "\"", std::move(reason));
}

Status CannotWrite(const std::string& path, int error) {
    return Status::Failure(MessageId::cannotWrite, "\"" + path + "\"", SystemReason(error));
}

namespace {

// The descriptor of this process that path names, if it names one: a shell's redirection of
// standard output is then written where and as the shell opened it (appending for `>>`), which
// reopening the path could not do.
std::optional<int> OwnDescriptor(const std::string& path) {
    if (path == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (path == "/dev/stderr") {
        return STDERR_FILENO;
    }
    for (const std::string_view prefix :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
        if (path.size() > prefix.size() && path.starts_with(prefix)) {
            const char* first = path.data() + prefix.size();
            const char* last = path.data() + path.size();
            int descriptor = -1;
            const auto [end, error] = std::from_chars(first, last, descriptor);
            if (error == std::errc() && end == last && descriptor >= 0) {
                return descriptor;
            }
        }
    }
    return std::nullopt;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows the symbolic links from path to the path they end at, which does not exist (a link
// that points nowhere yet): there the output is made, and the link then points to it. A
// relative link is read against the folder of the link that holds it, as the kernel reads it.
Result<std::string> FollowLinksToNothing(const std::string& path) {
    std::string current = path;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return current;
            }
            return CannotWrite(path, errno);
        }
        if (!S_ISLNK(info.st_mode)) {
            // Something came to be there meanwhile: written as it is found when written.
            return current;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            return CannotWrite(path, errno);
        }
        target.resize(static_cast<std::size_t>(length));
        current =
            !target.empty() && target.front() == '/' ? target : Folder(current) + "/" + target;
    }
    return CannotWrite(path, ELOOP);
}

// A descriptor of this process, if it is open for writing.
Result<OutputTarget> DescriptorTarget(const std::string& path, int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0) {
        return CannotWrite(path, errno);
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        return CannotWrite(path, EBADF);
    }
    OutputTarget target;
    target.kind = OutputKind::descriptor;
    target.path = path;
    target.descriptor = descriptor;
    return target;
}

// A regular file that path names, through any links: the file itself is replaced, under the
// name its folder knows it by. A file only a descriptor's link still names (deleted, or not
// nameable) is written directly instead.
OutputTarget RegularTarget(const std::string& path, const struct stat& info) {
    OutputTarget target;
    target.exists = true;
    target.permissions = static_cast<unsigned>(info.st_mode & 07777);
    struct stat own {};
    if (lstat(path.c_str(), &own) == 0 && !S_ISLNK(own.st_mode)) {
        target.path = path;
        return target;
    }
    char resolved[PATH_MAX];
    struct stat named {};
    if (realpath(path.c_str(), resolved) != nullptr && stat(resolved, &named) == 0 &&
        named.st_dev == info.st_dev && named.st_ino == info.st_ino) {
        target.path = resolved;
        return target;
    }
    target.kind = OutputKind::stream;
    target.path = path;
    return target;
}

}  // namespace

Result<OutputTarget> ResolveOutputPath(const std::string& path) {
    if (path.empty()) {
        return CannotWrite(path, ENOENT);
    }
    if (const std::optional<int> descriptor = OwnDescriptor(path)) {
        return DescriptorTarget(path, *descriptor);
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return CannotWrite(path, errno);
        }
        // Nothing there, or a link to nothing: a new file where the links end.
        Result<std::string> end = FollowLinksToNothing(path);
        if (!end) {
            return end.GetStatus();
        }
        OutputTarget target;
        target.path = std::move(end).Value();
        return target;
    }
    if (S_ISDIR(info.st_mode)) {
        return CannotWrite(path, MakeMessage(MessageId::writeToFolder));
    }
    if (S_ISSOCK(info.st_mode)) {
        return CannotWrite(path, MakeMessage(MessageId::writeToSocket));
    }
    if (S_ISREG(info.st_mode)) {
        return RegularTarget(path, info);
    }
    // A device, a FIFO, a terminal: what is written goes straight to it.
    OutputTarget target;
    target.kind = OutputKind::stream;
    target.path = path;
    return target;
}

namespace {

// The place a path names, spelt one way only: its folder's canonical path and its own name, so
// that "out/a.bvh", "./out/a.bvh" and a link's target are one place.
std::string Canonical(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) {
        return path;
    }
    return std::string(resolved) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

bool SameOutputPlace(const OutputTarget& a, const OutputTarget& b) {
    if (a.kind != b.kind) {
        return false;
    }
    return a.kind == OutputKind::descriptor ? a.descriptor == b.descriptor
                                            : Canonical(a.path) == Canonical(b.path);
}

bool IsOutputPlaceOf(const OutputTarget& target, const std::string& file) {
    char resolved[PATH_MAX];
    const std::string place = realpath(file.c_str(), resolved) != nullptr ? resolved : file;
    return target.kind == OutputKind::file && Canonical(target.path) == Canonical(place);
}

Status CheckOutputPath(const std::string& path) {
    const Result<OutputTarget> target = ResolveOutputPath(path);
    if (!target) {
        return target.GetStatus();
    }
    switch (target.Value().kind) {
        case OutputKind::descriptor:
            return Status::Ok();
        case OutputKind::stream:
            return access(target.Value().path.c_str(), W_OK) == 0 ? Status::Ok()
                                                                  : CannotWrite(path, errno);
        case OutputKind::file:
            break;
    }
    // The folder must take a new file, whatever its permissions say to this user (root passes
    // them, a read-only file system does not): a temporary is made there and removed.
    const Result<CTemporaryFile> probe = CTemporaryFile::Create(target.Value().path, path);
    return probe ? Status::Ok() : probe.GetStatus();
}

}  // namespace kinovo
