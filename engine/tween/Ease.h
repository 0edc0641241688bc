#pragma once

namespace engine {

// Progress curves for tweens. Values are stored in data files by number, so new curves go
// at the end.
enum class Ease {
    Linear,
    OutSine,
    InOutSine,
    OutQuad,
    // Overshoots past 1 (about 1.08 near t = 0.58), then settles in a damped wobble.
    Spring,
    InSine,
    InQuad,
    InOutQuad,
    // Circular ease-in: 1 - sqrt(1 - t^2), slow at first, steepest at the end.
    InCirc,
};

// Eased progress for t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float ApplyEase(Ease ease, float t);

}  // namespace engine
