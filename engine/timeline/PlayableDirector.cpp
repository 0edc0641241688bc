/*
 * Plays a timeline by building a graph from the asset and evaluating it at a moving time. The play
 * graph advances in Update, while the preview graph moves only through SetPreviewTime; each has
 * its own playhead, but both share the asset and the reference table. A graph's existence is the
 * state itself: isPlaying and isPreviewing just test the pointers.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineLibrary.h"

namespace engine {

void PlayableDirector::Register(Registry& registry) {
    registry.Register<PlayableDirector>("PlayableDirector")
        .Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("bindings", &PlayableDirector::bindings)
        .Field("exposedNames", &PlayableDirector::exposedNames)
        .Field("exposedValues", &PlayableDirector::exposedValues)
        .CustomState("isPlaying", "bool",
                     [](const PlayableDirector& director) { return director.isPlaying(); })
        .CustomState("time", "float (seconds)",
                     [](const PlayableDirector& director) { return director.time(); })
        .Method("Play", &PlayableDirector::Play)
        .Method("Stop", &PlayableDirector::Stop);
}

const TimelineAsset& PlayableDirector::asset() {
    // Once loaded the asset is kept, so changing playableAsset afterwards has no effect on this
    // director.
    if (!asset_) asset_ = scene().service<TimelineLibrary>().Get(playableAsset);
    return *asset_;
}

double PlayableDirector::duration() {
    return asset().duration;
}

SceneObject* PlayableDirector::GetReferenceValue(const std::string& key) const {
    // The two lists are matched by index and the longer one's surplus is ignored: with three names
    // and two values, the third name gives null. For a repeated name the first entry wins.
    for (size_t i = 0; i < exposedNames.size() && i < exposedValues.size(); ++i)
        if (exposedNames[i] == key) return exposedValues[i].Get();
    return nullptr;
}

std::unique_ptr<PlayableGraph> PlayableDirector::BuildGraph(PlayMode mode) {
    // Called to fill asset_, which the loop here and the time clamps in Update and SetPreviewTime
    // use directly.
    asset();
    auto graph = std::make_unique<PlayableGraph>(mode, *this, gameObject());
    for (size_t i = 0; i < asset_->tracks.size(); ++i)
        graph->AddTrack(*asset_->tracks[i], i < bindings.size() ? bindings[i] : Ref<SceneObject>());
    return graph;
}

void PlayableDirector::OnEnable() {
    if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() {
    Stop();
    EndPreview();
}

void PlayableDirector::Play() {
    // Tears the old graph down before the new one is built; the assignment alone would let both
    // exist for a moment.
    Stop();
    playGraph_ = BuildGraph(PlayMode::Play);
    time_ = 0;
}

void PlayableDirector::Stop() {
    playGraph_.reset();
}

void PlayableDirector::Update() {
    if (!playGraph_) return;
    // Evaluates before advancing, so the first frame shows 0 s. In a 10 s timeline, 9.99 plus 0.02
    // is held at 10, and later frames keep evaluating there: isPlaying stays true until Stop.
    playGraph_->Evaluate(time_);
    time_ = std::min(time_ + platform().time.deltaTime, asset_->duration);
}

void PlayableDirector::StartPreview() {
    // A repeated call keeps the running preview and its playhead.
    if (previewGraph_) return;
    previewGraph_ = BuildGraph(PlayMode::Edit);
    SetPreviewTime(0);
}

void PlayableDirector::SetPreviewTime(double seconds) {
    if (!previewGraph_) return;
    previewTime_ = std::clamp(seconds, 0.0, asset_->duration);
    previewGraph_->Evaluate(previewTime_);
}

void PlayableDirector::EndPreview() {
    previewGraph_.reset();
}

}  // namespace engine
