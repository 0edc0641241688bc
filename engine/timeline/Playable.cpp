/*
 * Builds and runs the node graph of a timeline. AddTrack turns each clip into an input of its
 * track's mixer; Evaluate then sets the inputs' weights and local times and calls the mixer alone,
 * which reads its inputs to decide what to do. Destroy notifies the behaviours while all nodes
 * still exist.
 */
#include "engine/timeline/Playable.h"

#include <algorithm>

#include "engine/timeline/TimelineAsset.h"

namespace engine {

void PlayableBehaviour::ProcessFrame(Playable&, SceneObject*) {}
void PlayableBehaviour::OnPlayableDestroy(Playable&) {}

Playable::Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, double start,
                   double duration)
    : graph_(graph), behaviour_(std::move(behaviour)), start_(start), duration_(duration) {}

PlayableGraph::PlayableGraph(PlayMode mode, const ExposedPropertyTable& resolver,
                             SceneObject& owner)
    : mode_(mode), resolver_(resolver), owner_(owner) {}

PlayableGraph::~PlayableGraph() {
    Destroy();
}

void PlayableGraph::AddTrack(TrackAsset& track, Ref<SceneObject> binding) {
    std::vector<std::unique_ptr<Playable>> inputs;
    for (TimelineClip& clip : track.GetClips())
        inputs.push_back(std::make_unique<Playable>(
            *this, clip.asset->CreatePlayable(*this, owner_), clip.start, clip.duration));
    int count = static_cast<int>(inputs.size());
    // The mixer itself has no place on the timeline, hence start and duration 0.
    auto mixer =
        std::make_unique<Playable>(*this, track.CreateTrackMixer(*this, owner_, count), 0, 0);
    mixer->inputs_ = std::move(inputs);
    tracks_.push_back({std::move(mixer), binding});
}

void PlayableGraph::Evaluate(double time) {
    for (Track& track : tracks_) {
        for (const auto& input : track.mixer->inputs_) {
            // The end is exclusive, so clips at 0-2 and 2-4 do not overlap: at time 2 the first
            // weighs 0 and the second 1.
            bool inside = time >= input->start_ && time < input->start_ + input->duration_;
            input->weight_ = inside ? 1.0f : 0.0f;
            // Set for inactive clips as well: at time 5 a clip at 1-3 reads 2, its full duration.
            input->time_ = std::clamp(time - input->start_, 0.0, input->duration_);
        }
        track.mixer->behaviour_->ProcessFrame(*track.mixer, track.binding.Get());
    }
}

void PlayableGraph::Destroy() {
    // The destructor calls this again after an explicit Destroy; the flag keeps behaviours from
    // being told twice.
    if (destroyed_) return;
    destroyed_ = true;
    for (Track& track : tracks_) {
        track.mixer->behaviour_->OnPlayableDestroy(*track.mixer);
        for (const auto& input : track.mixer->inputs_) input->behaviour_->OnPlayableDestroy(*input);
    }
}

}  // namespace engine
