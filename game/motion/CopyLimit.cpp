/*
 * Start counts the enabled objects that share this one's name and destroys the oldest beyond the
 * limit, while Register refuses a limit below 1.
 */
#include "game/motion/CopyLimit.h"

#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace game {

void CopyLimit::Start() {
    // The scene lists enabled components in the order they were enabled: the oldest first.
    std::vector<CopyLimit*> copies;
    // Objects already on their way out are skipped, as counting them would remove too many.
    for (CopyLimit* copy : scene().EnabledComponents<CopyLimit>())
        if (copy->gameObject().name == gameObject().name && !copy->gameObject().IsBeingRemoved())
            copies.push_back(copy);
    const size_t keep = static_cast<size_t>(limit);
    // With limit 10 and 12 copies, i + 10 < 12 holds for 0 and 1, so the two oldest go.
    for (size_t i = 0; i + keep < copies.size(); ++i) scene().Destroy(copies[i]->gameObject());
}

void CopyLimit::Register(engine::Registry& registry) {
    registry.Register<CopyLimit>("CopyLimit")
        .Field("limit", &CopyLimit::limit)
        .Check([](const CopyLimit& copies, engine::LoadContext& c) {
            if (copies.limit < 1) {
                c.field = "limit";
                c.Fail("must be 1 or more");
            }
        });
}

}  // namespace game
