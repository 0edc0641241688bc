/*
 * Registers the renderer's fields and offers the material part of them by property id and keyword
 * as well. Both ways reach the same members, so a colour loaded from a scene file is what GetColor
 * returns, and SetColor overwrites it.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/reflect/Registry.h"

namespace engine {

namespace {
constexpr int kColorId = 0, kEmissionColorId = 1;
constexpr const char* kEmissionKeyword = "_Emission";

std::invalid_argument NoSuchProperty(int property) {
    return std::invalid_argument("a material has no colour property " + std::to_string(property));
}
}  // namespace

void MeshRenderer::Register(Registry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("innerRadius", &MeshRenderer::innerRadius)
        .Field("outerRadius", &MeshRenderer::outerRadius)
        .Field("angle", &MeshRenderer::angle)
        .Field("emissionColor", &MeshRenderer::emissionColor)
        .Field("emission", &MeshRenderer::emission);
}

// Callers can look an id up once and reuse it. An unknown name throws here, so no invalid id is
// handed out.
int MeshRenderer::PropertyToID(const std::string& name) {
    if (name == "_Color") return kColorId;
    if (name == "_EmissionColor") return kEmissionColorId;
    throw std::invalid_argument("a material has no colour \"" + name + "\"");
}

Color MeshRenderer::GetColor(int property) const {
    if (property == kColorId) return color;
    if (property == kEmissionColorId) return emissionColor;
    throw NoSuchProperty(property);
}

// An unknown id throws and leaves both colours as they were.
void MeshRenderer::SetColor(int property, const Color& value) {
    if (property == kColorId)
        color = value;
    else if (property == kEmissionColorId)
        emissionColor = value;
    else
        throw NoSuchProperty(property);
}

// Setting "_EmissionColor" does not switch the glow on; this call or the `emission` field does.
void MeshRenderer::EnableKeyword(const std::string& keyword) {
    if (keyword != kEmissionKeyword)
        throw std::invalid_argument("a material has no keyword \"" + keyword + "\"");
    emission = true;
}

}  // namespace engine
