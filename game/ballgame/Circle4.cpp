/*
 * The landing of the 0.6 s drop starts the swing; with a rotationTime of 2, a loop takes 2 * (0.5
 * + 2) = 5 s.
 */
#include "game/ballgame/Circle4.h"

#include "engine/reflect/Registry.h"

namespace game {

void Circle4::Start() {
    Drop(0.6f, engine::Ease::InOutQuad, [this] { RotateCirlce(); });
}

void Circle4::RotateCirlce() {
    Swing(270, 0.5f);
}

void Circle4::Register(engine::Registry& registry) {
    registry.Register<Circle4>("Circle4").Method("RotateCirlce", &Circle4::RotateCirlce);
}

}  // namespace game
