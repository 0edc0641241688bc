#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/script/BoundEvent.h"
#include "engine/script/Event.h"
#include "engine/ui/Joystick.h"
#include "game/flow/MissionType.h"

namespace engine {
class TimedSequence;
}

namespace game {

// A dropper steered with the joystick over a grid of placeholders (tagged "cylinderph", named
// by their index 0 to 15, five to a row). It holds one of three objects; over an empty
// placeholder within 5 units straight ahead it drops it, marks the placeholder filled,
// reports its mission with a praise text and takes a new object.
class RayTest : public engine::Component {
public:
    static constexpr int kPlaceholders = 16;
    static constexpr int kColumns = 5;

    engine::Ref<engine::SceneObject> lastHit;
    engine::Vector3 collision{0, 0, 0};
    int layer = 0;
    std::vector<engine::TemplateRef> reflectObjects;
    engine::Ref<engine::LineRenderer> lineRenderer;
    int x = 0;
    int y = 0;
    std::array<int, kPlaceholders> phs{};
    engine::Event<int> OnVolumeTrigger;
    engine::Event<> OnFloorTrigger;
    engine::BoundEvent OnVolumeEnterEvent;
    engine::BoundEvent OnVolumeExitEvent;
    MissionType missionType = MissionType::MISSION0;
    float objectSpeed = 0.01f;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::SceneObject> oldSceneObject;
    bool alignedPh = false;
    engine::Ref<engine::SceneObject> spawnTransform;
    int rand = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;

    engine::TimedSequence WaitForGivenTime(float f);
    // A closed regular polygon in the x-y plane on the line renderer: the first point `radius`
    // above the centre, the others counter-clockwise.
    void DrawPolygon(int vertexNumber, float radius, engine::Vector3 centerPos, float startWidth,
                     float endWidth);

private:
    void Steer();
    void LookAhead();
    void Fill(engine::SceneObject& placeholder, int index);
    void TakeNewObject();
};

}  // namespace game
