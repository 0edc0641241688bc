#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

namespace testing_support {

// The copies a store moved aside next to `path`, "<name>.broken-<UTC stamp>[-n]", main files
// only (not their -wal or -shm), sorted.
inline std::vector<std::filesystem::path> BrokenCopies(const std::filesystem::path& path) {
    const std::regex pattern(
        std::regex_replace(path.filename().string(), std::regex(R"([.])"), R"(\.)") +
        R"(\.broken-\d{8}T\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    if (!std::filesystem::is_directory(path.parent_path())) return found;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (std::regex_match(entry.path().filename().string(), pattern))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace testing_support
