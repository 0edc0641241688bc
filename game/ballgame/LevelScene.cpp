/*
 * Clamps the level from below, then wraps it: of 10 levels, 23 gives 22 % 10 + 1 = 3.
 */
#include "game/ballgame/LevelScene.h"

#include <algorithm>

namespace game {

int LevelScene(int level, int levelCount) {
    level = std::max(level, 1);
    if (levelCount >= 1 && level > levelCount) return (level - 1) % levelCount + 1;
    return level;
}

}  // namespace game
