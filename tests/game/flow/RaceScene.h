#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "support/SceneObjects.h"

// Scene pieces for the race's tests: the game flow the racers report to, checkpoint and finish
// volumes, racers that touch them.
namespace race_test {

using nlohmann::json;
using testing_support::Node;
using testing_support::Vec;

inline json At(json node, const engine::Vector3& position) {
    node["transform"] = {{"position", Vec(position)}};
    return node;
}

// "/GameManager" with the "/LevelLabel" it writes on.
inline json GameManagerNode(json fields = json::object()) {
    fields["type"] = "GameManager";
    fields["levelCount"] = 3;
    fields["enemyCount"] = {0, 0, 0};
    fields["levelNo"] = "/LevelLabel";
    return Node("GameManager", {fields});
}
inline json LevelLabel() {
    return Node("LevelLabel", {{{"type", "TextLabel3D"}}});
}

// A volume across the track, tagged "CheckPoint" or "Finish".
inline json Gate(const std::string& name, const std::string& tag, const engine::Vector3& position) {
    json gate =
        At(Node(name, {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {8, 2, 1}}}}),
           position);
    gate["tag"] = tag;
    return gate;
}

// A racer that code moves: a kinematic body with a trigger volume, and its progress.
inline json RacerNode(const std::string& name, const engine::Vector3& position,
                      json more = json::array()) {
    json components = {
        {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
        {{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.4}, {"height", 2}},
        {{"type", "RankingSystem"}}};
    for (const json& component : more) components.push_back(component);
    return At(Node(name, components), position);
}

}  // namespace race_test
