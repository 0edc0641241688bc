#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace game {

// Breaks into its destroyed version on a hard enough impact (with its own sound) or a tap.
class Destructable : public engine::Component {
public:
    engine::TemplateRef destroyedVersion;
    engine::Ref<engine::AudioSource> audioSource;

    static void Register(engine::Registry& registry);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnPointerDown() override;

    void DestructObject();
};

}  // namespace game
