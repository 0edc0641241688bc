#include "engine/render/MeshRenderer.h"

#include "engine/render/NamedEnum.h"

namespace engine {

void FieldCodec<MeshShape>::Read(const json& v, MeshShape& out, LoadContext& c) {
    out = static_cast<MeshShape>(ReadEnumName(v, kMeshShapeNames, c));
}

}  // namespace engine
