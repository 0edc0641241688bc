/*
 * Drives a light's intensity and a material's emission from one shared value. Start stores the
 * material's emission colour, then each Update advances the timer, lets the random or the curve
 * method refresh the intensity, and writes it to both light and material. The two methods also
 * manage the timer, each in its own way.
 */
#include "game/motion/LightFlicker.h"

#include "engine/reflect/CurveCodec.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"

namespace game {

void LightFlicker::Register(engine::Registry& registry) {
    registry.Register<LightFlicker>("LightFlicker")
        .Field("flickeringLight", &LightFlicker::flickeringLight)
        .Field("flickeringRenderer", &LightFlicker::flickeringRenderer)
        .Field("flickerMode", &LightFlicker::flickerMode)
        .Field("lightIntensityMin", &LightFlicker::lightIntensityMin)
        .Field("lightIntensityMax", &LightFlicker::lightIntensityMax)
        .Field("flickerDuration", &LightFlicker::flickerDuration)
        .Field("intensityCurve", &LightFlicker::intensityCurve)
        .State("m_FlickeringMaterial", &LightFlicker::m_FlickeringMaterial)
        .State("m_EmissionColor", &LightFlicker::m_EmissionColor)
        .State("m_Timer", &LightFlicker::m_Timer)
        .State("m_FlickerLightIntensity", &LightFlicker::m_FlickerLightIntensity)
        .StaticState("k_EmissionColorID", &LightFlicker::k_EmissionColorID)
        .Method("ChangeRandomFlickerLightIntensity",
                &LightFlicker::ChangeRandomFlickerLightIntensity)
        .Method("ChangeAnimatedFlickerLightIntensity",
                &LightFlicker::ChangeAnimatedFlickerLightIntensity);
}

void LightFlicker::Start() {
    m_FlickeringMaterial = flickeringRenderer;
    m_FlickeringMaterial->EnableKeyword(k_EmissionName);
    // Read once, before Update starts overwriting the same property; scaling the current colour
    // instead would compound from frame to frame.
    m_EmissionColor = m_FlickeringMaterial->GetColor(k_EmissionColorID);
}

void LightFlicker::Update() {
    m_Timer += engine().time.deltaTime;
    // The curve is sampled every frame, whereas a random value is held until flickerDuration has
    // passed. In random mode the intensity is therefore still 0 until the first draw, unless the
    // duration is 0 or less.
    if (flickerMode == FlickerMode::AnimationCurve)
        ChangeAnimatedFlickerLightIntensity();
    else if (m_Timer >= flickerDuration)
        ChangeRandomFlickerLightIntensity();
    flickeringLight->intensity = m_FlickerLightIntensity;
    // An intensity of 1.5 gives a glow of 1, the unchanged starting colour; 2.25 gives 1.5 times
    // that colour.
    float glow = m_FlickerLightIntensity * k_LightIntensityToEmission;
    m_FlickeringMaterial->SetColor(k_EmissionColorID,
                                   {m_EmissionColor.r * glow, m_EmissionColor.g * glow,
                                    m_EmissionColor.b * glow, m_EmissionColor.a * glow});
}

void LightFlicker::ChangeRandomFlickerLightIntensity() {
    m_FlickerLightIntensity = engine().random.Range(lightIntensityMin, lightIntensityMax);
    m_Timer = 0;
}

// The curve loops: past its last key the timer goes back to its first. An empty curve has
// nothing to loop and gives 0.
void LightFlicker::ChangeAnimatedFlickerLightIntensity() {
    m_FlickerLightIntensity = intensityCurve.Evaluate(m_Timer);
    const std::vector<engine::Keyframe>& keys = intensityCurve.keys();
    // The wrap comes after sampling, so the end of the curve is still shown for a frame. With keys
    // from 0.5 to 2, a timer of 2.01 goes back to 0.5, and the extra 0.01 is dropped.
    if (!keys.empty() && m_Timer >= keys.back().time) m_Timer = keys.front().time;
}

}  // namespace game
