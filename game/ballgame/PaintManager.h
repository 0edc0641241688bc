#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Joystick.h"

namespace game {

// A paint nozzle the player moves with the on-screen joystick: every frame it fires a ball of
// a random colour along the nozzle.
class PaintManager : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    // Not read: kept as the scene files know the class.
    static inline float rotationSpeed = 75;
    static inline engine::Color oneColor{0, 1, 0, 1};
    std::vector<engine::TemplateRef> balls;
    engine::Ref<engine::SceneObject> nozzle;
    engine::Ref<engine::SceneObject> rotMuzzle;  // not read
    engine::Vector3 offset{0, 0, 0};             // not read
    float speed = 3;
    std::vector<engine::Color> activeColor;
    int rand = 0;
    float objectSpeed = 0.01f;
    engine::Ref<engine::Joystick> joystick;

    void Start() override;
    void Update() override;
    void HitBall();
    void MakeANewCircle();
};

}  // namespace game
