#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class LoadContext;
class PlayableBehaviour;
class PlayableGraph;
class SceneObject;
class ClipAsset;

// A clip on a track: where it sits on the timeline, the name shown on it, and its asset.
struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::string displayName;
    std::unique_ptr<ClipAsset> asset;

    double end() const { return start + duration; }
};

// What a clip stores; asked for its run-time data each time a graph is built.
class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    // The clip's own fields (everything but "type", "start", "duration" and "displayName").
    // Fails through `context` on a wrong or unknown field.
    virtual void Read(const nlohmann::json& fields, LoadContext& context) = 0;
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                              SceneObject& owner) = 0;
};

// A track of clips bound to one scene object; asked for its mixer when a graph is built.
class TrackAsset {
public:
    virtual ~TrackAsset() = default;
    virtual bool Accepts(const ClipAsset& clip) const = 0;
    virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph,
                                                                SceneObject& owner,
                                                                int inputCount) = 0;

    std::vector<TimelineClip>& GetClips() { return clips_; }
    const std::vector<TimelineClip>& GetClips() const { return clips_; }

    std::string name;

private:
    std::vector<TimelineClip> clips_;
};

// A timeline: its tracks, in the order the director's bindings follow, and its length.
struct TimelineAsset {
    std::string name;
    double duration = 0;
    std::vector<std::unique_ptr<TrackAsset>> tracks;
};

// The track and clip types a timeline file may name, registered by the code that defines them.
class TimelineTypes {
public:
    template <class T>
    static void RegisterTrack(const std::string& name) {
        Tracks()[name] = [] { return std::make_unique<T>(); };
    }
    template <class T>
    static void RegisterClip(const std::string& name) {
        Clips()[name] = [] { return std::make_unique<T>(); };
    }
    static std::unique_ptr<TrackAsset> MakeTrack(const std::string& name);
    static std::unique_ptr<ClipAsset> MakeClip(const std::string& name);
    static std::vector<std::string> TrackNames();
    static std::vector<std::string> ClipNames();

private:
    static std::map<std::string, std::function<std::unique_ptr<TrackAsset>()>>& Tracks();
    static std::map<std::string, std::function<std::unique_ptr<ClipAsset>()>>& Clips();
};

// Reads a timeline file's document; throws SceneError naming `file`, the track and the clip.
//   {"duration": 12, "tracks": [{"type": "SomeTrack", "name": "A", "clips": [
//       {"type": "SomeClip", "start": 0, "duration": 2, ...the clip's own fields}]}]}
// Without "duration" the timeline ends with its last clip.
std::shared_ptr<TimelineAsset> ReadTimelineAsset(const nlohmann::json& document,
                                                 const std::string& name, const std::string& file);

}  // namespace engine
