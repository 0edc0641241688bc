/*
 * Reads and replaces whole files through POSIX descriptors. Both paths keep the first failure in a
 * local and throw only after the descriptor is closed, so no error leaks one. ReadWholeFile and
 * CheckRegularFile share Problem, so they refuse a file in the same words.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// A limit of 8388608 reads "8 MiB"; one that is not a whole number of MiB, such as 1000, reads
// "1000 bytes".
std::string TooLong(std::uintmax_t limit) {
    std::string size = limit % (1u << 20) == 0 ? fmt::format("{} MiB", limit >> 20)
                                               : fmt::format("{} bytes", limit);
    return "is larger than " + size + ", more than a file of its kind can be";
}

std::optional<std::string> Problem(const struct stat& info, std::uintmax_t limit) {
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return TooLong(limit);
    return std::nullopt;
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& file, std::uintmax_t limit) {
    // Non-blocking, so opening a pipe with no writer returns at once, to be refused.
    int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError("cannot be read");
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    std::optional<std::string> problem =
        fstat(fd, &info) == 0 ? Problem(info, limit) : "cannot be read";
    std::string bytes;
    // The limit is tested before each append, so `bytes` never exceeds it: with a limit of 100000,
    // a second chunk of 65536 would make 131072 and is dropped.
    while (!problem) {
        char chunk[1 << 16];
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0)
            problem = "cannot be read";
        else if (bytes.size() + static_cast<std::uintmax_t>(got) > limit)
            problem = TooLong(limit);  // it grew while being read
        else
            bytes.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    if (problem) throw FileError(*problem);
    return bytes;
}

std::optional<std::string> CheckRegularFile(const std::filesystem::path& path,
                                            std::uintmax_t limit) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return Problem(info, limit);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<int> written{0};
    std::filesystem::path partial = path;
    // The process id and the counter keep simultaneous writers on separate partial files.
    partial += fmt::format(".partial-{}-{}", getpid(), ++written);
    int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw FileError(std::strerror(errno));
    int error = 0;
    // A write may take only part: if 4 of 10 bytes go, the next pass offers the other 6.
    for (std::string_view rest = bytes; !rest.empty() && !error;) {
        ssize_t put = write(fd, rest.data(), rest.size());
        if (put < 0)
            error = errno;
        else
            rest.remove_prefix(static_cast<size_t>(put));
    }
    // Closing can report a delayed write error, so it comes before the rename.
    if (close(fd) != 0 && !error) error = errno;
    if (!error && rename(partial.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        unlink(partial.c_str());
        throw FileError(std::strerror(error));
    }
}

}  // namespace engine
