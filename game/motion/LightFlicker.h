#pragma once

#include <array>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A flickering lamp and the glow of its bulb: the light's intensity follows a random draw
// every flickerDuration seconds (or a looping curve), and the bulb's emission is its colour at
// start times that intensity times 2/3.
class LightFlicker : public engine::Component {
public:
    enum class FlickerMode { Random = 0, AnimationCurve = 1 };

    static constexpr const char* k_EmissiveColorName = "_EmissionColor";
    static constexpr const char* k_EmissionName = "_Emission";
    static constexpr float k_LightIntensityToEmission = 2.0f / 3.0f;
    static inline const int k_EmissionColorID =
        engine::MeshRenderer::PropertyToID(k_EmissiveColorName);

    engine::Ref<engine::Light> flickeringLight;
    engine::Ref<engine::MeshRenderer> flickeringRenderer;
    FlickerMode flickerMode = FlickerMode::Random;
    float lightIntensityMin = 1.25f;
    float lightIntensityMax = 2.25f;
    float flickerDuration = 0.075f;
    engine::AnimationCurve intensityCurve;
    // The renderer carries its material.
    engine::Ref<engine::MeshRenderer> m_FlickeringMaterial;
    engine::Color m_EmissionColor;
    float m_Timer = 0;
    float m_FlickerLightIntensity = 0;

    static void Register(engine::Registry& registry);

    void Start() override;
    void Update() override;
    void ChangeRandomFlickerLightIntensity();
    void ChangeAnimatedFlickerLightIntensity();
};

}  // namespace game

template <>
struct engine::EnumNames<game::LightFlicker::FlickerMode> {
    static constexpr std::array names = {"Random", "AnimationCurve"};
};
