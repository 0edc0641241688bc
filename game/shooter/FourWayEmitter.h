#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// An emitter throwing copies of a template in up to four directions of its own axes (down
// -z, up +z, left -x, right +x, in that order) every `spawnInterval` seconds. The two emitters
// differ only in when the first throw comes and whether the copies are removed later.
class FourWayEmitter : public engine::Component {
public:
    engine::TemplateRef ftemplate;
    float throwForce = 2;
    float spawnInterval = 0;
    bool directionLeft = false;
    bool directionRight = false;
    bool directionUp = false;
    bool directionDown = false;

    static void Register(engine::Registry& registry);

    void Start() override;
    // Runs through the delayed call it schedules.
    void ThrowFireball();

protected:
    // Seconds from the first frame to the first throw.
    virtual float FirstThrowDelay() const = 0;
    // How long a thrown copy lasts; none: it stays.
    virtual std::optional<float> CopyLifetime() const = 0;

private:
    void Throw(const engine::Vector3& direction);
};

}  // namespace game
