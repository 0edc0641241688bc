#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Playable;
class PlayableGraph;
class SceneObject;
class TrackAsset;

// Whether a graph plays with the game or previews in the editor, where nothing is commanded.
enum class PlayMode { Play, Edit };

// Resolves the scene references a timeline asset stores as keys (its clips cannot point into
// a scene): the director holds the table for its scene.
class ExposedPropertyTable {
public:
    // The object stored under `key`, or null when there is none (or it was removed).
    virtual SceneObject* GetReferenceValue(const std::string& key) const = 0;

protected:
    ~ExposedPropertyTable() = default;
};

// A scene reference kept in an asset as a key, resolved through a graph's table.
template <class T>
struct ExposedReference {
    std::string exposedName;

    T* Resolve(const ExposedPropertyTable& resolver) const {
        if (exposedName.empty()) return nullptr;
        SceneObject* object = resolver.GetReferenceValue(exposedName);
        return object ? object->template GetComponent<T>() : nullptr;
    }
};

// The run-time side of a clip (its data) or of a track (its mixer). A mixer is called once per
// evaluated frame with the object its track is bound to, and once when its graph is torn down.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void ProcessFrame(Playable& playable, SceneObject* playerData);
    virtual void OnPlayableDestroy(Playable& playable);
};

// One node of a built graph: a behaviour, and for a track's mixer the track's clip instances
// as inputs in clip order, each with its weight, local time and duration.
class Playable {
public:
    Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, double start,
             double duration);

    PlayableGraph& GetGraph() const { return graph_; }
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(behaviour_.get());
    }
    PlayableBehaviour& behaviour() const { return *behaviour_; }

    int GetInputCount() const { return static_cast<int>(inputs_.size()); }
    Playable& GetInput(int index) const { return *inputs_.at(static_cast<size_t>(index)); }
    // Above 0 while the playhead is inside the input's clip, 0 outside.
    float GetInputWeight(int index) const { return GetInput(index).weight_; }
    // Seconds since the clip's start, within [0, duration].
    double GetTime() const { return time_; }
    double GetDuration() const { return duration_; }

private:
    friend class PlayableGraph;
    PlayableGraph& graph_;
    std::unique_ptr<PlayableBehaviour> behaviour_;
    std::vector<std::unique_ptr<Playable>> inputs_;
    double start_ = 0;
    double duration_ = 0;
    double time_ = 0;
    float weight_ = 0;
};

// A timeline built for playing or previewing: per track a mixer over the track's clip
// instances and the object the track is bound to.
class PlayableGraph {
public:
    PlayableGraph(PlayMode mode, const ExposedPropertyTable& resolver, SceneObject& owner);
    ~PlayableGraph();
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    PlayMode mode() const { return mode_; }
    bool IsPlaying() const { return mode_ == PlayMode::Play; }
    const ExposedPropertyTable& GetResolver() const { return resolver_; }
    SceneObject& owner() const { return owner_; }

    // The track's mixer and its clip instances; the clips come from `track`'s clips in order.
    void AddTrack(TrackAsset& track, Ref<SceneObject> binding);
    // Weighs every clip for the playhead at `time` and runs each track's mixer.
    void Evaluate(double time);
    // Tells every behaviour the graph is going; later calls do nothing.
    void Destroy();

    int trackCount() const { return static_cast<int>(tracks_.size()); }
    Playable& mixer(int track) const { return *tracks_.at(static_cast<size_t>(track)).mixer; }

private:
    struct Track {
        std::unique_ptr<Playable> mixer;
        Ref<SceneObject> binding;
    };
    PlayMode mode_;
    const ExposedPropertyTable& resolver_;
    SceneObject& owner_;
    std::vector<Track> tracks_;
    bool destroyed_ = false;
};

}  // namespace engine
