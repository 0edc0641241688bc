/*
 * The landing of the 0.6 s drop starts the swing; with a rotationTime of 2, a loop takes 2 * (1 +
 * 2) = 6 s.
 */
#include "game/ballgame/Cirlce5.h"

#include "engine/reflect/Registry.h"

namespace game {

void Cirlce5::Start() {
    Drop(0.6f, engine::Ease::InOutQuad, [this] { RotateCirlce(); });
}

void Cirlce5::RotateCirlce() {
    Swing(360, 1.0f);
}

void Cirlce5::Register(engine::Registry& registry) {
    registry.Register<Cirlce5>("Cirlce5").Method("RotateCirlce", &Cirlce5::RotateCirlce);
}

}  // namespace game
