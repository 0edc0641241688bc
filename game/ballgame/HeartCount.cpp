/*
 * Copies the ball handler's `heartsNo` into the label on every frame, so the handler need not
 * announce a change.
 */
#include "game/ballgame/HeartCount.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/ballgame/BallHandler.h"

namespace game {

void HeartCount::Register(engine::Registry& registry) {
    registry.Register<HeartCount>("HeartCount")
        .Field("ballHandler", &HeartCount::ballHandler)
        .Field("countText", &HeartCount::countText);
}

void HeartCount::Update() {
    countText->text = "×" + std::to_string(ballHandler->heartsNo);
}

}  // namespace game
