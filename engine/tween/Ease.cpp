#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float ApplyEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace engine
