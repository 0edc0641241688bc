#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/GameFixture.h"
#include "game/ballgame/BallHandler.h"
#include "game/ballgame/BallManager.h"
#include "game/ballgame/CirclePattern.h"
#include "game/ballgame/ColorScript.h"
#include "game/ballgame/LevelsHandlerScript.h"
#include "game/ballgame/Rings.h"

namespace rings_test {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using game::BallHandler;
using game::LevelsHandlerScript;
using nlohmann::json;

// The class-wide values as the program starts, so each test begins from the class defaults
// however earlier tests left them.
struct ClassWideValues {
    float rotationSpeed = BallHandler::rotationSpeed;
    float rotationTime = BallHandler::rotationTime;
    int currentCircleNo = BallHandler::currentCircleNo;
    int circleCount = BallHandler::CircleCount;
    Color oneColor = BallHandler::oneColor;
    int currentLevel = LevelsHandlerScript::currentLevel;
    int ballsCount = LevelsHandlerScript::ballsCount;
    int totalCircles = LevelsHandlerScript::totalCircles;
    Color currentColor = LevelsHandlerScript::currentColor;
    std::vector<Color> colorArray = game::ColorScript::colorArray;
    float spoutRotationSpeed = game::BallManager::rotationSpeed;
    Color spoutColor = game::BallManager::oneColor;

    void Restore() const {
        BallHandler::rotationSpeed = rotationSpeed;
        BallHandler::rotationTime = rotationTime;
        BallHandler::currentCircleNo = currentCircleNo;
        BallHandler::CircleCount = circleCount;
        BallHandler::oneColor = oneColor;
        LevelsHandlerScript::currentLevel = currentLevel;
        LevelsHandlerScript::ballsCount = ballsCount;
        LevelsHandlerScript::totalCircles = totalCircles;
        LevelsHandlerScript::currentColor = currentColor;
        game::ColorScript::colorArray = colorArray;
        game::BallManager::rotationSpeed = spoutRotationSpeed;
        game::BallManager::oneColor = spoutColor;
    }
};
inline const ClassWideValues kAtProgramStart;

constexpr const char* kShoot = "/Canvas/ShootButton";
constexpr const char* kRestart = "/Canvas/FailPanel/RestartButton";

// Behaviour tests on the shipped ring mode (or small scenes of its types).
class RingsFixture : public testing_support::GameFixture {
protected:
    void SetUp() override { kAtProgramStart.Restore(); }

    // Loads a shipped scene of the mode; its first frame (where the level starts) is still to come.
    void LoadRings(int buildIndex = 0) {
        LoadMode(std::filesystem::path(ARCADE_ASSETS_DIR) / "rings", buildIndex);
    }
    // Loads the ring scene and runs its first frame.
    void StartRings() {
        LoadRings();
        Step();
    }

    BallHandler& Handler() { return Get<BallHandler>("/BallHandler"); }
    SceneObject* Ring(int number) { return game::FindCircle(scene(), number); }
    SceneObject& ActiveRing() {
        SceneObject* ring = Ring(BallHandler::currentCircleNo);
        if (!ring) throw std::runtime_error("no active ring");
        return *ring;
    }
    static engine::MeshRenderer& Renderer(SceneObject& object) {
        return object.RequireComponent<engine::MeshRenderer>();
    }
    static SceneObject& Segment(const SceneObject& ring, int index) {
        return game::CircleChild(ring, index);
    }
    // The segments tagged as hurdles, in child order.
    static std::vector<int> Hurdles(const SceneObject& ring) {
        std::vector<int> found;
        for (int i = 0; i < game::kSegmentCount; ++i)
            if (Segment(ring, i).CompareTag("red")) found.push_back(i);
        return found;
    }
    int RingCount() { return static_cast<int>(scene().FindAllWithTag("circle").size()); }

    // Holds the ring still in the firing line with `segment` facing the muzzle.
    static void FaceMuzzle(SceneObject& ring, int segment) {
        ring.RequireComponent<game::CirclePattern>().SetEnabled(false);
        engine::Tweens::Kill(ring);
        ring.transform().SetPosition({0, 0, 23});
        // Segment i spans 15 i to 15 i + 13.5 degrees from +x; the muzzle lies at 90.
        float middle = 15.0f * static_cast<float>(segment) + 6.75f;
        ring.transform().SetLocalEulerAngles({0, 90 - middle, 0});
    }
    // Time for a fired ball to reach the ring and, on an unpainted segment, paint it.
    void WaitForStrike() { StepSeconds(0.45f); }

    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
};

}  // namespace rings_test
