#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct TimelineAsset;

// Timeline files loaded by name from the game mode's timelines/ folder, read once and kept
// until the mode changes. Reached as the scene's service<TimelineLibrary>().
class TimelineLibrary {
public:
    // `folder` gives the current mode's timelines/ folder.
    explicit TimelineLibrary(std::function<std::filesystem::path()> folder)
        : folder_(std::move(folder)) {}

    // Throws SceneError naming the file when it is missing or wrong in any way.
    std::shared_ptr<TimelineAsset> Get(const std::string& name);

private:
    std::function<std::filesystem::path()> folder_;
    std::filesystem::path cachedFolder_;
    std::map<std::string, std::shared_ptr<TimelineAsset>> cache_;
};

}  // namespace engine
