#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Engine;
class PlayableDirector;
class SceneObject;
}  // namespace engine

namespace arcade {

// The designer's preview of a timeline, from the command line or the keys: the game holds
// still (time scale 0) while the director's edit-mode graph is evaluated wherever the playhead
// is put; a line at the top of the screen shows where. Ending it puts back what it moved and
// the game's pace.
//
// Keys, read after each frame: T starts the preview of the first director that is switched on
// (else of the first one) or ends the preview; while it runs, Left and Right held move the playhead
// 2 s per second of frame time.
class TimelinePreview {
public:
    explicit TimelinePreview(engine::Engine& engine) : engine_(engine) {}

    // The director on the object at `path`; false, with the reason, when there is none.
    bool Start(const std::string& path, double seconds, std::string& whyNot);
    void MoveTo(double seconds);
    void End();
    bool active() const;
    void HandleKeys(float frameTime);
    // {"timeline": path, "at": seconds, "units": {path: [x, y, z]}} of every unit now.
    nlohmann::json Dump() const;

private:
    engine::PlayableDirector* PreviewedDirector() const;
    void Begin(engine::PlayableDirector& director, double seconds);
    void ShowPlayhead();

    engine::Engine& engine_;
    engine::Ref<engine::PlayableDirector> director_;
    engine::Ref<engine::SceneObject> label_;
    float timeScaleBefore_ = 1;
};

}  // namespace arcade
