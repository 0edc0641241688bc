/*
 * Builds the JSON scenes that the squad tests run on and loads them. UnitAt, Template and Ground
 * each describe one object; LoadBattle adds the ground and the two faction templates to a test's
 * own objects, loads everything and steps one frame. A unit finds its template by scene path, so
 * the names used in LoadBattle and the paths passed to UnitAt have to agree.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/squad/Platoon.h"
#include "game/squad/Unit.h"
#include "support/ExpectNear.h"
#include "support/SceneObjects.h"

namespace squad_test {

using json = nlohmann::json;
using game::Unit;
using testing_support::Node;
using testing_support::Vec;

inline json Template(const std::string& name, const std::string& faction,
                     json fields = json::object()) {
    // Type and faction are written over the caller's fields, so `fields` can change other values
    // only.
    fields["type"] = "UnitTemplate";
    fields["faction"] = faction;
    return Node(name, json::array({fields}));
}

// A unit at `position` with two limbs and a "PointOfView" child; it patrols `waypoints` (its own
// place when none are given).
inline json UnitAt(const std::string& name, const std::string& faction,
                   const engine::Vector3& position, const std::string& templatePath,
                   json waypoints = nullptr) {
    // Only null gets the default. An empty array is kept as it is and makes a unit with no
    // waypoints at all.
    if (waypoints.is_null()) waypoints = json::array({Vec(position)});
    auto limb = [](const std::string& limbName, float y) {
        // Limbs start kinematic, so physics does not pull them off a living unit.
        json node = Node(limbName, {{{"type", "Rigidbody"}, {"mass", 0.2}, {"isKinematic", true}},
                                    {{"type", "BoxCollider"}, {"size", {0.3, 0.5, 0.3}}}});
        node["transform"] = {{"position", {0, y, 0}}};
        return node;
    };
    json pointOfView =
        Node("PointOfView", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}}});
    pointOfView["transform"] = {{"position", {0, 1.7, 0}}};
    json unit = Node(
        name,
        {{{"type", "NavMeshAgent"},
          {"speed", 3},
          {"acceleration", 20},
          {"stoppingDistance", 0.5},
          {"radius", 0.4}},
         {{"type", "Animator"}},
         {{"type", "Rigidbody"}, {"mass", 60}, {"useGravity", false}, {"freezeRotation", true}},
         {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}, {"center", {0, 1, 0}}},
         {{"type", "Unit"}, {"template", templatePath}, {"waypoints", waypoints}}},
        {limb("Torso", 1.2), limb("Leg", 0.4), pointOfView});
    // The tag comes from the `faction` argument, while the template carries a faction of its own;
    // callers pass two that match.
    unit["tag"] = faction;
    unit["transform"] = {{"position", Vec(position)}};
    return unit;
}

// Flat ground 40 by 40 around the origin, its top at y = 0.
inline json Ground() {
    json ground = Node("Ground", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}});
    // The box is 1 high and its centre is at -0.5, which puts the top at 0. The scale of 40 makes
    // it reach 20 from the origin each way along x and z.
    ground["transform"] = {{"position", {0, -0.5, 0}}, {"scale", {40, 1, 40}}};
    return ground;
}

class SquadFixture : public testing_support::GameFixture {
protected:
    // The default templates plus `objects`, on the ground (without it there is no navigation
    // mesh, and units stand exactly where they are put).
    void LoadBattle(json objects, json localsFields = json::object(),
                    json foreignersFields = json::object(), bool onGround = true) {
        if (onGround) objects.push_back(Ground());
        // This gives the paths /Templates/Locals and /Templates/Foreigners. The extra fields apply
        // to a whole faction, not to a single unit.
        objects.push_back(Node("Templates", json::array(),
                               {Template("Locals", "Locals", localsFields),
                                Template("Foreigners", "Foreigners", foreignersFields)}));
        LoadScene({{"objects", objects}});
        // One frame has already run when a test gets control, so components are looked at after
        // their first update.
        Step();
    }
    Unit& UnitAtPath(const std::string& path) { return Get<Unit>(path); }
};

}  // namespace squad_test
