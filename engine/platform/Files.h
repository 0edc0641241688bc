#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Far above any file the game ships (the largest scene is a few hundred KB), and low enough
// that a file named by mistake is never read into memory whole.
inline constexpr std::uintmax_t kMaxDataFileBytes = 8u << 20;

// A file that is not read or written; the message says why, without the file's name.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& problem) : std::runtime_error(problem) {}
};

// The bytes of a regular file of at most `limit` bytes. A device, a pipe or a folder is refused
// before anything is read (a pipe is not waited on), and so is a longer file.
std::string ReadWholeFile(const std::filesystem::path& file, std::uintmax_t limit);

// Why the file at `path` (links followed) is not a regular file of at most `limit` bytes; none
// when it is, or when nothing is there.
std::optional<std::string> CheckRegularFile(const std::filesystem::path& path,
                                            std::uintmax_t limit);

// Puts `bytes` in place of the file at `path` all at once: they go to a new file beside it,
// which is renamed over it once complete. A write that fails leaves `path` as it was, and no
// partial file. `path` should be a regular file or nothing (a rename would replace a device).
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
