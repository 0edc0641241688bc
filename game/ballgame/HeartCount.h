#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace game {

class BallHandler;

// Beside the heart icons: keeps `countText` reading the hearts left, "×" and the number.
class HeartCount : public engine::Component {
public:
    engine::Ref<BallHandler> ballHandler;
    engine::Ref<engine::TextLabel> countText;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
