#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Rigidbody2D;

// A pin between the Rigidbody2D on its own object and `connectedBody`, at `anchor` (in the
// object's own frame): from the next physics step the two turn about that point, which the
// connected body keeps at the place it had when it was connected. Set `connectedBody` to
// connect at run time and clear it to let go. Without a connected body, a Rigidbody2D on its
// own object, or while disabled, it holds nothing.
class HingeJoint2D : public Component {
public:
    static void Register(Registry& registry);

    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor{0, 0};
};

}  // namespace engine
