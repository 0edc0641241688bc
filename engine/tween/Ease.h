#pragma once

namespace engine {

enum class Ease { Linear, OutSine, InOutSine, OutQuad };

float ApplyEase(Ease ease, float t);

}  // namespace engine
