#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// The ball-and-rings level: balls per ring, rings per level and ring speeds from the saved
// level, and the hurdles painted onto the active ring.
class LevelsHandlerScript : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    static inline int currentLevel = 0;
    static inline int ballsCount = 0;
    static inline int totalCircles = 0;
    static inline engine::Color currentColor{0, 0, 0, 0};

    void Awake() override;

    void UpgradeLevel();
    void MakeHurdles1();
    void MakeHurdles2();
    void MakeHurdles3();
    void MakeHurdles4();
    void MakeHurdles5();

private:
    // The hurdles of `hurdleCount` (1 to 5): one segment of each pair of its row.
    void MakeHurdles(int hurdleCount);
};

}  // namespace game
