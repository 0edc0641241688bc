/*
 * Awake gathers the tagged objects, and the numbering then runs once, from Start or an earlier
 * caller. It must not be called before Awake: the flag would be set on an empty list, and Start
 * would number nothing.
 */
#include "game/flow/CheckPoints.h"

#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/flow/CurrentCheckPoint.h"

namespace game {

// The checkpoints and their numbers come from the scene's tags and order, not from fields.
void CheckPoints::Register(engine::Registry& registry) {
    registry.Register<CheckPoints>("CheckPoints")
        .State("checkPoints", &CheckPoints::checkPoints)
        .State("currentCheckPoint", &CheckPoints::currentCheckPoint);
}

void CheckPoints::Awake() {
    checkPoints.clear();
    for (engine::SceneObject* found : scene().FindAllWithTag("CheckPoint"))
        checkPoints.emplace_back(found);
    currentCheckPoint = 1;
}

void CheckPoints::Start() {
    NumberCheckPoints();
}

void CheckPoints::NumberCheckPoints() {
    if (numbered_) return;
    numbered_ = true;
    for (const engine::Ref<engine::SceneObject>& checkPoint : checkPoints) {
        auto& number = checkPoint->AddComponent<CurrentCheckPoint>();
        number.currenctCheckNumber = currentCheckPoint;
        checkPoint->name = CheckPointName(currentCheckPoint);
        // Holds the next number to give: three checkpoints get 1, 2 and 3, and it ends at 4.
        ++currentCheckPoint;
    }
}

}  // namespace game
