/*
 * Lets a timeline be scrubbed while the game stands still. Start and the T key both lead to Begin,
 * which freezes the time scale, puts the director into preview and builds a label; MoveTo then
 * sets the director's time and refreshes that label. End undoes Begin and must come before another
 * preview takes over. The director and the label are held through Refs that are tested before use.
 */
#include "app/TimelinePreview.h"

#include <fmt/format.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/squad/Unit.h"

namespace arcade {

namespace {
constexpr double kScrubSpeed = 2;  // playhead seconds per second of holding a key
}

bool TimelinePreview::Start(const std::string& path, double seconds, std::string& whyNot) {
    engine::Scene* scene = engine_.activeScene();
    engine::SceneObject* object = scene ? scene->FindPath(path) : nullptr;
    auto* director = object ? object->GetComponent<engine::PlayableDirector>() : nullptr;
    if (!director) {
        whyNot = "--preview-timeline: no object " + path + " with a PlayableDirector";
        return false;
    }
    Begin(*director, seconds);
    return true;
}

void TimelinePreview::Begin(engine::PlayableDirector& director, double seconds) {
    // A running preview is ended first so that the game's own time scale is back before it is
    // saved below. Otherwise the saved value would be the preview's 0, and ending would leave the
    // game frozen.
    End();
    director_ = director;
    timeScaleBefore_ = engine_.time.timeScale;
    engine_.time.timeScale = 0;
    director.StartPreview();
    engine::Scene& scene = director.scene();
    engine::SceneObject& canvas = scene.CreateObject("TimelinePreview");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& label = scene.CreateObject("Playhead", &canvas.transform());
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = {0, 570};  // under the HUD's counters, clear of the progress bar
    rect.sizeDelta = {1000, 90};
    label.AddComponent<engine::TextLabel>().fontSize = 40;
    label_ = label;
    // This comes after label_ is set, since MoveTo writes the playhead's text into it.
    MoveTo(seconds);
    engine_.transcript.Add("input", "preview " + director.gameObject().Path());
}

// The first director whose object is switched on, else the first one at all.
engine::PlayableDirector* TimelinePreview::PreviewedDirector() const {
    engine::Scene* scene = engine_.activeScene();
    if (!scene) return nullptr;
    engine::PlayableDirector* first = nullptr;
    for (engine::Transform* root : scene->roots())
        for (engine::PlayableDirector* director :
             root->gameObject().GetComponentsInChildren<engine::PlayableDirector>(true)) {
            // A switched-on director wins at once. One that is off is only kept as the fallback,
            // so every root is searched before it is returned.
            if (director->gameObject().activeInHierarchy()) return director;
            if (!first) first = director;
        }
    return first;
}

void TimelinePreview::MoveTo(double seconds) {
    if (!director_) return;
    director_->SetPreviewTime(seconds);
    ShowPlayhead();
}

// The time is read back from the director, so the label shows where the playhead really is and not
// what was asked for.
void TimelinePreview::ShowPlayhead() {
    if (!label_) return;
    label_->GetComponent<engine::TextLabel>()->text =
        fmt::format("Preview {}  {:.2f} s / {:.2f} s", director_->gameObject().Path(),
                    director_->previewTime(), director_->duration());
}

// Does nothing when no preview is held, which is why Begin can call it unconditionally.
void TimelinePreview::End() {
    if (!director_) return;
    director_->EndPreview();
    director_ = nullptr;
    // The label's parent is the canvas made in Begin; destroying that takes the label with it.
    if (label_) label_->scene().Destroy(label_->transform().parent()->gameObject());
    label_ = nullptr;
    engine_.time.timeScale = timeScaleBefore_;
    engine_.transcript.Add("input", "preview ended");
}

bool TimelinePreview::active() const {
    return director_ && director_->isPreviewing();
}

// Works while the time scale is 0 because the step comes from the caller's frame time and not from
// the game's clock. T returns early, so the frame that starts or ends a preview does not scrub as
// well.
void TimelinePreview::HandleKeys(float frameTime) {
    const engine::Input& input = engine_.input;
    if (input.GetKeyDown("T")) {
        if (active()) {
            End();
        } else if (engine::PlayableDirector* director = PreviewedDirector()) {
            Begin(*director, 0);
        }
        return;
    }
    if (!active()) return;
    // A frame of 0.05 s moves the playhead by 0.1 s.
    double step = kScrubSpeed * frameTime;
    if (input.GetKey("Right")) MoveTo(director_->previewTime() + step);
    if (input.GetKey("Left")) MoveTo(director_->previewTime() - step);
}

nlohmann::json TimelinePreview::Dump() const {
    // Made an object up front, so a scene without units gives {} and not null.
    nlohmann::json units = nlohmann::json::object();
    if (engine::Scene* scene = engine_.activeScene())
        for (const game::Unit* unit : scene->FindObjectsOfType<game::Unit>()) {
            engine::Vector3 p = unit->transform().position();
            units[unit->gameObject().Path()] = {p.x, p.y, p.z};
        }
    return {{"timeline", director_ ? director_->gameObject().Path() : ""},
            {"at", director_ ? director_->previewTime() : 0.0},
            {"units", units}};
}

}  // namespace arcade
