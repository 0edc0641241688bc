/*
 * Keeps one racer's progress from two sources: trigger contacts set the checkpoint and lap
 * numbers, and each update combines them with the distance to the stored checkpoint position into
 * `counter`. Start has to come first, since it looks up the position that distance is measured
 * from.
 */
#include "game/flow/RankingSystem.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/flow/CheckPoints.h"
#include "game/flow/CurrentCheckPoint.h"
#include "game/flow/GameManager.h"

namespace game {

// Everything but `rank` is the race's own progress.
void RankingSystem::Register(engine::Registry& registry) {
    registry.Register<RankingSystem>("RankingSystem")
        .State("currectCheckPoint", &RankingSystem::currectCheckPoint)
        .State("lapCount", &RankingSystem::lapCount)
        .State("distance", &RankingSystem::distance)
        .State("checkPoint", &RankingSystem::checkPoint)
        .State("counter", &RankingSystem::counter)
        .Field("rank", &RankingSystem::rank);
}

void RankingSystem::Start() {
    // Numbering comes before the lookup by name below, and each racer asks for it itself.
    for (CheckPoints* checkPoints : scene().FindObjectsOfType<CheckPoints>())
        checkPoints->NumberCheckPoints();
    currectCheckPoint = 1;
    checkPoint = CheckPointPosition(1);
}

void RankingSystem::Update() {
    CalculateDistance();
}

void RankingSystem::CalculateDistance() {
    distance = glm::distance(transform().position(), checkPoint);
    // With lapCount 1, checkpoint 3 and 12.5 units of distance: 1000 + 300 + 12.5 = 1312.5.
    counter = distance + static_cast<float>(lapCount * 1000 + currectCheckPoint * 100);
}

void RankingSystem::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& touched = other.gameObject();
    if (touched.CompareTag("CheckPoint")) {
        // The number is read from the touched object, not counted up, so touching the same
        // checkpoint twice does not advance it.
        currectCheckPoint = touched.RequireComponent<CurrentCheckPoint>().currenctCheckNumber;
        checkPoint = CheckPointPosition(currectCheckPoint);
    } else if (touched.CompareTag("Finish")) {
        // The checkpoint number stays as it was until the next checkpoint is touched.
        ++lapCount;
        ++GameManager::instance->pass;
    }
}

engine::Vector3 RankingSystem::CheckPointPosition(int number) const {
    std::string name = CheckPointName(number);
    engine::SceneObject* found = scene().Find(name);
    if (!found) throw engine::MissingReferenceError("no object named " + name);
    return found->transform().position();
}

}  // namespace game
