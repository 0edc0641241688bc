#include "game/level/Cutter.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

constexpr float kPieceMass = 100;
const engine::Vector3 kLyingRotation{0, 0, -90};
const engine::Vector3 kAxis{1, 0, 0};  // the world x axis the cylinder lies along
constexpr int kHullSides = 16;

// The cylinder mesh (1 across, 2 long along y) as the corners of a convex hull.
std::vector<engine::Vector3> CylinderHull() {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kHullSides; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kHullSides;
        for (float y : {-1.0f, 1.0f}) points.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
    }
    return points;
}

// A new lying cylinder between `from` and `to`, a falling body of its own.
void MakePiece(engine::Scene& scene, const engine::Vector3& from, const engine::Vector3& to,
               const engine::Vector3& scale, const engine::Color& color) {
    engine::SceneObject& piece = scene.CreateObject("Cylinder");
    // Put together while inactive, so the body joins the world whole and in place.
    piece.SetActive(false);
    piece.transform().SetPosition((from + to) * 0.5f);
    piece.transform().SetEulerAngles(kLyingRotation);
    piece.transform().SetLocalScale({scale.x, glm::length(to - from) / 2, scale.z});
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.shape = engine::MeshShape::Cylinder;
    renderer.color = color;
    piece.AddComponent<engine::MeshCollider>().points = CylinderHull();
    piece.AddComponent<engine::Rigidbody>().mass = kPieceMass;
    piece.SetActive(true);
}

}  // namespace

void Cutter::Cut(engine::Transform& cuttedObject, engine::Transform& cutterTransform) {
    engine::Vector3 position = cuttedObject.position();
    engine::Vector3 cut(cutterTransform.position().x, position.y, position.z);
    engine::Vector3 scale = cuttedObject.localScale();
    float halfLength = scale.y;
    engine::Vector3 rightEnd = position + halfLength * kAxis;
    engine::Vector3 leftEnd = position - halfLength * kAxis;
    // A cut at an end or past it would leave a piece of no length, or one outside the
    // cylinder: the cylinder stays whole.
    if (cut.x <= leftEnd.x || cut.x >= rightEnd.x) return;

    engine::SceneObject& object = cuttedObject.gameObject();
    // The pieces take its colour: without a renderer the cut raises and the object stays.
    engine::Color color = object.RequireComponent<engine::MeshRenderer>().color;
    engine::Scene& scene = object.scene();
    scene.Destroy(object);
    MakePiece(scene, cut, rightEnd, scale, color);
    MakePiece(scene, cut, leftEnd, scale, color);
}

}  // namespace game
