/*
 * The landing of the 0.6 s drop starts the swing; with a rotationTime of 1, a loop takes 2 * (0.4
 * + 1) = 2.8 s.
 */
#include "game/ballgame/Circle2.h"

#include "engine/reflect/Registry.h"

namespace game {

void Circle2::Start() {
    Drop(0.6f, engine::Ease::InOutQuad, [this] { RotateCirlce(); });
}

void Circle2::RotateCirlce() {
    Swing(288, 0.4f);
}

void Circle2::Register(engine::Registry& registry) {
    registry.Register<Circle2>("Circle2").Method("RotateCirlce", &Circle2::RotateCirlce);
}

}  // namespace game
