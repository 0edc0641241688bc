/*
 * Loads a timeline on first request and hands the same shared asset to later callers until the
 * folder changes.
 */
#include "engine/timeline/TimelineLibrary.h"

#include "engine/reflect/SceneBuilder.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

std::shared_ptr<TimelineAsset> TimelineLibrary::Get(const std::string& name) {
    std::filesystem::path folder = folder_();
    if (folder != cachedFolder_) {
        cache_.clear();
        cachedFolder_ = folder;
    }
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;
    std::string shown = (folder.parent_path().filename() / "timelines" / (name + ".json")).string();
    auto asset = ReadTimelineAsset(ReadJsonFile(folder / (name + ".json"), shown), name, shown);
    // Stored only after a successful read, so a name whose file failed is read again next time.
    cache_[name] = asset;
    return asset;
}

}  // namespace engine
