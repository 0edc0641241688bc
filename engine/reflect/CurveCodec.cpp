/*
 * Turns JSON key lists into animation curves and back, working out missing tangents in a second
 * pass because an outgoing slope needs the key that follows.
 */
#include "engine/reflect/CurveCodec.h"

namespace engine {

namespace {

// Two keys may share a time, since only a decrease is refused; the slope is then 0 instead of a
// division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
    float span = b.time - a.time;
    return span > 0 ? (b.value - a.value) / span : 0;
}

}  // namespace

void FieldCodec<AnimationCurve>::Read(const json& v, AnimationCurve& out, LoadContext& c) {
    if (!v.is_array()) c.Fail("expected a list of curve keys, found " + JsonTypeName(v));
    std::vector<Keyframe> keys;
    std::vector<bool> sloped;
    for (const json& key : v) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            c.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
        float numbers[4] = {0, 0, 0, 0};
        ReadFloats(key, numbers, key.size(), c);
        if (!keys.empty() && numbers[0] < keys.back().time)
            c.Fail("curve keys must be in time order");
        keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
        sloped.push_back(key.size() == 4);
    }
    // For [0, 0], [2, 4] the first outTangent and the second inTangent become 2; the tangents
    // facing outward at both ends stay 0.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (sloped[i]) continue;
        if (i > 0) keys[i].inTangent = Slope(keys[i - 1], keys[i]);
        if (i + 1 < keys.size()) keys[i].outTangent = Slope(keys[i], keys[i + 1]);
    }
    out = AnimationCurve(std::move(keys));
}

json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
    json keys = json::array();
    for (const Keyframe& k : v.keys())
        keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return keys;
}

}  // namespace engine
