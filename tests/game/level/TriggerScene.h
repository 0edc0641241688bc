#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/runner/RunnerScene.h"

namespace level_test {

using runner_test::json;

// Missions 0, 1 and 3 have 20 tasks each; mission 3 costs 5 planks (a first run holds 3).
inline json WithMissions(json scene) {
    json& manager = scene["objects"][0]["components"][0];
    manager["remainingTasks"] = {20, 20, 5, 20};
    manager["totalTasks"] = {20, 20, 5, 20};
    manager["clearedTasks"] = {0, 0, 0, 0};
    manager["buildCost"] = {0, 0, 0, 5};
    manager["OnMissionComplete"] = {json::array(), json::array(), json::array(), json::array()};
    return scene;
}

// A sound whose play count shows how often a scene event rang it.
inline json Bell(const std::string& name) {
    return runner_test::Sound(name, name);
}

inline json Ring(const std::string& bellPath) {
    return json::array({{{"target", bellPath}, {"component", "AudioSource"}, {"method", "Play"}}});
}

inline json TriggerBox(const std::string& name, const engine::Vector3& at, json components,
                       const engine::Vector3& size = {2, 1, 2}) {
    components.push_back(
        {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", runner_test::Vec(size)}});
    return runner_test::At(runner_test::Node(name, std::move(components)), at);
}

// A runner level with three missions to report to and the bells /EnterBell and /ExitBell.
class TriggerFixture : public runner_test::RunnerFixture {
protected:
    void LoadTriggers(json extra, json runnerComponents = json::array()) {
        extra.push_back(Bell("EnterBell"));
        extra.push_back(Bell("ExitBell"));
        LoadScenes({WithMissions(runner_test::RunnerScene({}, std::move(extra),
                                                          std::move(runnerComponents)))},
                   runner_test::RunnerTemplates());
        Step();
    }

    int Cleared(int mission) {
        return game::GameManager::instance->clearedTasks.at(static_cast<size_t>(mission));
    }
};

}  // namespace level_test
