#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenRunner.h"

namespace game {

// A currency icon that flies from a pickup to its HUD counter, then goes away.
class UIAnimate : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::SequenceHandle spriteAnimation;

    static void Register(engine::Registry& registry);

    void Start() override;
    void AnimateSprite();
};

}  // namespace game
