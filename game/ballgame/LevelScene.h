#pragma once

namespace game {

// The build index of a level's scene when the levels stand at build indices 1 to `levelCount`:
// a level past them wraps round to 1 again, and one below 1 is level 1. With `levelCount` 0
// the level is its build index.
int LevelScene(int level, int levelCount);

}  // namespace game
