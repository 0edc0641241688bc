/*
 * Moves the dropper each frame and then casts a ray ahead of it to find a placeholder to fill. A
 * hit on a tagged placeholder is turned into a grid index through its name, and an unfilled one
 * leads to Fill, which lets go of the held object, raises both events and takes the next object.
 * The marks in phs and the held object in oldSceneObject carry the state between frames, so Start
 * must supply the first object before any fill. DrawPolygon stands apart and only writes to the
 * line renderer.
 */
#include "game/level/RayTest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/script/TimedSequence.h"
#include "game/economy/InGameView.h"
#include "game/economy/UIManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {

constexpr float kReach = 5;
// The draw runs from 0 to 2, so reflectObjects needs at least three entries.
constexpr int kTemplates = 3;
constexpr int kFillSound = 0;
constexpr float kFillPause = 0.2f;
const engine::Color kFilledColor{0, 1, 0, 1};

// The placeholder's index from its name, which must be a decimal integer and nothing else.
int PlaceholderIndex(const std::string& name) {
    int index = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The end check refuses trailing text: "12a" parses as 12 but stops before the "a", so it
    // throws. from_chars does accept a minus sign, so "-3" passes here and is caught by the range
    // check in LookAhead.
    if (error != std::errc() || end != name.data() + name.size() || name.empty())
        throw std::invalid_argument("placeholder name is not a decimal integer: " + name);
    return index;
}

}  // namespace

// The grid cell, the filled marks, the held object and its template are the run's own, so
// they are not scene fields. The scene gives the line renderer the polygon is drawn on.
void RayTest::Register(engine::Registry& registry) {
    registry.Register<RayTest>("RayTest")
        .Field("lastHit", &RayTest::lastHit)
        .Field("collision", &RayTest::collision)
        .Field("layer", &RayTest::layer)
        .Field("reflectObjects", &RayTest::reflectObjects)
        .Field("lineRenderer", &RayTest::lineRenderer)
        .State("x", &RayTest::x)
        .State("y", &RayTest::y)
        .CustomState("phs", "list of int",
                     [](const RayTest& ray) {
                         // The fixed-size array is copied into a vector because the codec used
                         // here writes vectors.
                         return engine::FieldCodec<std::vector<int>>::Write(
                             {ray.phs.begin(), ray.phs.end()});
                     })
        .Listeners("OnVolumeTrigger", &RayTest::OnVolumeTrigger)
        .Listeners("OnFloorTrigger", &RayTest::OnFloorTrigger)
        .Field("OnVolumeEnterEvent", &RayTest::OnVolumeEnterEvent)
        .Field("OnVolumeExitEvent", &RayTest::OnVolumeExitEvent)
        .Field("missionType", &RayTest::missionType)
        .Field("objectSpeed", &RayTest::objectSpeed)
        .Field("joystick", &RayTest::joystick)
        .State("oldSceneObject", &RayTest::oldSceneObject)
        .State("alignedPh", &RayTest::alignedPh)
        .Field("spawnTransform", &RayTest::spawnTransform)
        .State("rand", &RayTest::rand)
        .Method("WaitForGivenTime", &RayTest::WaitForGivenTime);
}

// rand must be drawn before TakeNewObject, which uses it as the index. The listeners are added
// here, so the GameManager and UIManager instances must exist by now.
void RayTest::Start() {
    rand = engine().random.Range(0, kTemplates);
    OnVolumeTrigger.Add(&*GameManager::instance, &GameManager::HandleMissionProgress);
    OnFloorTrigger.Add(&*UIManager::instance->inGameView, &InGameView::ShowFeedbackTextGeneric);
    TakeNewObject();
}

// Steering first means the ray starts from this frame's position.
void RayTest::Update() {
    Steer();
    LookAhead();
}

void RayTest::Steer() {
    // Without a joystick the dropper stays put, but LookAhead still runs.
    if (!joystick) {
        Log("Joystick null");
        return;
    }
    // A fixed step per frame, whatever the frame time.
    float h = joystick->Horizontal() * objectSpeed;
    float v = joystick->Vertical() * objectSpeed;
    if (h == 0 && v == 0) return;
    engine::Vector3 position = transform().position();
    // Moves in x and z and keeps the height. A joystick value of 0.5 at speed 0.01 shifts it by
    // 0.005 per frame.
    transform().SetPosition({position.x + h, position.y, position.z + v});
}

void RayTest::LookAhead() {
    std::optional<engine::RaycastHit> hit =
        engine().physics.Raycast(transform().position(), transform().forward(), kReach);
    if (!hit) return;
    // Recorded for whatever the ray hits, before the tag is checked.
    collision = hit->point;
    engine::SceneObject& placeholder = *hit->gameObject;
    if (!placeholder.CompareTag("cylinderph")) return;
    int index = PlaceholderIndex(placeholder.name);
    // Index 13 gives row x 2 and column y 3; the last index, 15, stands alone in row 3.
    y = index % kColumns;
    x = index / kColumns;
    Log("=========== Raycast Hit: CylinderPlaceholder =========== [" + std::to_string(x) + "][" +
        std::to_string(y) + "] " + placeholder.name);
    // Must come before phs is read: a negative index cast to size_t would become huge.
    if (index < 0 || index >= kPlaceholders)
        throw std::out_of_range("no placeholder " + std::to_string(index) + " in the grid");
    if (phs[static_cast<size_t>(index)] != 0) return;
    Fill(placeholder, index);
}

// Expects a held object and an index already checked by LookAhead. The mark is set before the
// events are raised, so listeners already find the cell filled.
void RayTest::Fill(engine::SceneObject& placeholder, int index) {
    engine::SceneObject& held = *oldSceneObject;
    // Handed to physics and detached from the dropper, so it no longer follows the steering.
    held.RequireComponent<engine::Rigidbody>().isKinematic = false;
    held.transform().SetParent(nullptr, true);
    phs[static_cast<size_t>(index)] = 1;
    alignedPh = true;
    OnVolumeTrigger.Raise(static_cast<int>(missionType));
    OnFloorTrigger.Raise();
    AudioManager::instance->PlaySFX(kFillSound);
    // Retagged, a filled placeholder no longer stops the ray's look.
    placeholder.RequireComponent<engine::MeshRenderer>().color = kFilledColor;
    placeholder.tag = "red";
    StartSequence(WaitForGivenTime(kFillPause));
    rand = engine().random.Range(0, kTemplates);
    // Comes last because it replaces oldSceneObject, which until then refers to the dropped
    // object.
    TakeNewObject();
}

// Parents the new object to the dropper, so it travels along until Fill detaches it.
void RayTest::TakeNewObject() {
    oldSceneObject = &scene().Instantiate(reflectObjects.at(static_cast<size_t>(rand)),
                                          spawnTransform->transform().position(),
                                          engine::IdentityRotation(), &transform());
}

engine::TimedSequence RayTest::WaitForGivenTime(float f) {
    co_await engine::Seconds{f};
}

void RayTest::DrawPolygon(int vertexNumber, float radius, engine::Vector3 centerPos,
                          float startWidth, float endWidth) {
    engine::LineRenderer& line = *lineRenderer;
    line.startWidth = startWidth;
    line.endWidth = endWidth;
    line.loop = true;
    // Negative counts are raised to 0 before the cast, giving an empty line; the loop then does
    // not run, so nothing is divided by zero.
    line.points.assign(static_cast<size_t>(std::max(vertexNumber, 0)), centerPos);
    for (int i = 0; i < vertexNumber; ++i) {
        // With 6 vertices the step is 60 degrees, so point 1 lies at about (-0.87, 0.5) times the
        // radius from the centre. The loop flag closes the ring without repeating the first point.
        float a = 2 * std::numbers::pi_v<float> / static_cast<float>(vertexNumber) *
                  static_cast<float>(i);
        line.points[static_cast<size_t>(i)] =
            centerPos + engine::Vector3(-radius * std::sin(a), radius * std::cos(a), 0);
    }
}

}  // namespace game
