#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "game/flow/GameManager.h"
#include "game/runner/RunnerScene.h"
#include "game/shooter/PlayerController.h"
#include "game/squad/SquadScene.h"

namespace shooter_test {

using json = nlohmann::json;
using runner_test::At;
using testing_support::Node;
using testing_support::Vec;

// Flat ground 40 by 40 around the origin, its top at y = 0: the agents' navigation mesh.
inline json Ground() {
    return squad_test::Ground();
}

// An empty object standing somewhere: a waypoint, an end point.
inline json Marker(const std::string& name, const engine::Vector3& at) {
    return At(Node(name), at);
}

// A walking character at the root of the scene: agent, animator, its living body (capsule),
// two limbs and a "PointOfView" trigger. `controller` is its class with its fields; the agent
// reference is filled in.
inline json Agent(const std::string& name, const engine::Vector3& at, json controller,
                  const std::string& tag = "Untagged", const std::string& limbTag = "Untagged") {
    auto limb = [&](const std::string& limbName, float y) {
        json node = At(Node(limbName, {{{"type", "Rigidbody"}, {"mass", 2}, {"isKinematic", true}},
                                       {{"type", "BoxCollider"}, {"size", {0.3, 0.5, 0.3}}}}),
                       {0, y, 0});
        node["tag"] = limbTag;
        return node;
    };
    json pointOfView =
        At(Node("PointOfView", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}}}),
           {0, 1.7f, 0});
    controller["navAgent"] = "/" + name;
    json agent = At(
        Node(
            name,
            {{{"type", "NavMeshAgent"},
              {"speed", 3},
              {"acceleration", 20},
              {"stoppingDistance", 0.5},
              {"radius", 0.4}},
             {{"type", "Animator"}},
             {{"type", "Rigidbody"}, {"mass", 60}, {"useGravity", false}, {"freezeRotation", true}},
             {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}, {"center", {0, 1, 0}}},
             controller},
            {limb("Torso", 1.2f), limb("Leg", 0.4f), pointOfView}),
        at);
    agent["tag"] = tag;
    return agent;
}

// An enemy tagged "Ragdoll" patrolling the markers at `waypoints`; it drops one of `drops`. Its
// limbs are "Ragdoll" bodies too unless `limbTag` says otherwise.
inline json Enemy(const std::string& name, const engine::Vector3& at, json waypoints,
                  json drops = json::array({"Coin"}), const std::string& limbTag = "Ragdoll") {
    return Agent(name, at,
                 {{"type", "EnemyController"},
                  {"waypoints", std::move(waypoints)},
                  {"observerCone", "/" + name + "/PointOfView"},
                  {"collectibleTemplates", std::move(drops)}},
                 "Ragdoll", limbTag);
}

// The shooter's projectile: a weightless trigger sphere that detonates with a blast effect.
inline json ProjectileTemplate() {
    return Node("Projectile", {{{"type", "Rigidbody"}, {"mass", 0.05}, {"useGravity", false}},
                               {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                               {{"type", "BulletController"}, {"explosionParticle", "Blast"}},
                               {{"type", "ImpulseSource"}}});
}

inline std::vector<std::pair<std::string, json>> ShooterTemplates() {
    std::vector<std::pair<std::string, json>> templates = runner_test::RunnerTemplates();
    json pickup = {{{"type", "MeshRenderer"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}};
    templates.insert(
        templates.end(),
        {{"Projectile", ProjectileTemplate()},
         {"Blast", Node("Blast", {{{"type", "ParticleEffect"}, {"lifetime", 1}}})},
         {"Coin", Node("Coin", pickup)},
         {"Gem", Node("Gem", pickup)},
         {"Bonus", Node("Bonus", {{{"type", "TextLabel3D"}}})},
         {"Fireball",
          Node("Fireball", {{{"type", "Rigidbody"}, {"useGravity", false}},
                            {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}},
                            {{"type", "HurtPlayerByFireBall"}}})}});
    return templates;
}

// A shooter level on the runner scene's flow, wallet, sounds and score (its runner "/Player"
// carries the level's outcome flags; `runnerComponents` join it) with a win view and a quota
// of `quota` enemies a level: the shooter "/Shooter" at the origin with its rig, its weapon
// facing +z and its muzzle 1 up and 1 ahead, the joystick "/Canvas/Stick", and the ground.
inline json ShooterScene(json extra, int quota = 2, json runnerComponents = json::array()) {
    json scene = runner_test::RunnerScene({}, std::move(extra), std::move(runnerComponents));
    for (json& object : scene["objects"]) {
        if (object["name"] == "Score") object["components"][0]["floatingText"] = "Bonus";
        if (object["name"] == "GameManager")
            object["components"][0]["enemyCount"] = {quota, quota, quota};
        if (object["name"] == "UIManager") object["components"][0]["winView"] = "/Canvas/WinView";
        if (object["name"] == "Canvas") {
            json win = Node("WinView",
                            {{{"type", "RectTransform"}},
                             {{"type", "WinView"},
                              {"nextButton", "/Canvas/WinView/Next"},
                              {"coinText", "/Canvas/WinView/Coins"}}},
                            {Node("Next", {{{"type", "Button"}}}),
                             runner_test::Label("Coins", "RichTextLabel")});
            win["active"] = false;
            object["children"].push_back(win);
            object["children"].push_back(Node(
                "Stick",
                {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}}, {{"type", "Joystick"}}}));
        }
    }
    json shooter = Node("Shooter",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                         {{"type", "Animator"}},
                         {{"type", "VirtualCamera"}, {"priority", 20}},
                         {{"type", "PlayerController"},
                          {"projectileTemplate", "Projectile"},
                          {"projectileSpawnLocation", "/Shooter/Muzzle"},
                          {"weapon", "/Shooter/Weapon"},
                          {"joystick", "/Canvas/Stick"}}},
                        {Node("Weapon"), Marker("Muzzle", {0, 1, 1})});
    scene["objects"].push_back(shooter);
    scene["objects"].push_back(Ground());
    return scene;
}

class ShooterFixture : public runner_test::RunnerFixture {
protected:
    void LoadShooter(json extra = json::array(), int quota = 2,
                     json runnerComponents = json::array()) {
        LoadScenes({ShooterScene(std::move(extra), quota, std::move(runnerComponents))},
                   ShooterTemplates());
        Step();
    }

    game::PlayerController& shooter() { return *game::PlayerController::instance; }
    game::GameManager& flow() { return *game::GameManager::instance; }
};

}  // namespace shooter_test
