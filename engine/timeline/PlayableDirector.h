#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"

namespace engine {

struct TimelineAsset;

// Plays a timeline asset on the scene. Switched on (with `playOnAwake`) it builds a graph in
// play mode and evaluates it every frame from 0 s on, in scaled game time, holding at the end;
// switched off, the graph goes. Track i is bound to `bindings` entry i; the asset's scene
// references are resolved by name through `exposedNames` and `exposedValues`.
//
// The preview is the editor's scrubbing: a second graph in edit mode, evaluated wherever the
// playhead is put, apart from the playing one; ending it tears that graph down, which lets its
// mixers put back what they moved. A director whose object is switched off can be previewed.
class PlayableDirector : public Component, public ExposedPropertyTable {
public:
    static void Register(Registry& registry);

    std::string playableAsset;  // a timeline file of the mode's timelines/ folder, by name
    bool playOnAwake = true;
    std::vector<Ref<SceneObject>> bindings;
    std::vector<std::string> exposedNames;
    std::vector<Ref<SceneObject>> exposedValues;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Builds the play-mode graph anew and starts from 0 s.
    void Play();
    void Stop();
    bool isPlaying() const { return playGraph_ != nullptr; }
    // Play-mode time, seconds.
    double time() const { return time_; }
    double duration();

    void StartPreview();
    // Moves the preview's playhead (clamped to the timeline) and evaluates there.
    void SetPreviewTime(double seconds);
    void EndPreview();
    bool isPreviewing() const { return previewGraph_ != nullptr; }
    double previewTime() const { return previewTime_; }

    const TimelineAsset& asset();
    SceneObject* GetReferenceValue(const std::string& key) const override;

private:
    std::unique_ptr<PlayableGraph> BuildGraph(PlayMode mode);

    std::shared_ptr<TimelineAsset> asset_;
    std::unique_ptr<PlayableGraph> playGraph_;
    std::unique_ptr<PlayableGraph> previewGraph_;
    double time_ = 0;
    double previewTime_ = 0;
};

}  // namespace engine
