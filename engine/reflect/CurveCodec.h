#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// A curve is a list of keys in time order, each [time, value] or [time, value, inTangent,
// outTangent]. A key without slopes takes those of the straight lines to its neighbours, so
// a curve of such keys runs straight from key to key.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const json& v, AnimationCurve& out, LoadContext& c);
    static json Write(const AnimationCurve& v);
    static std::string TypeName(const Registry&) { return "curve"; }
};

}  // namespace engine
