/*
 * Copies three strings into the first three labels on every frame, so setting a string is enough
 * to change the panel.
 */
#include "game/ballgame/InGame.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace game {

void InGame::Register(engine::Registry& registry) {
    registry.Register<InGame>("InGame")
        .Field("namesTxt", &InGame::namesTxt)
        .Field("thirdPlaceImg", &InGame::thirdPlaceImg)
        .State("a", &InGame::a)
        .State("b", &InGame::b)
        .State("c", &InGame::c)
        .Check([](const InGame& panel, engine::LoadContext& context) {
            // Update reads entries 0 to 2 by plain index.
            context.RequireAtLeast("namesTxt", panel.namesTxt.size(), 3);
        });
}

void InGame::Update() {
    namesTxt[0]->text = a;
    namesTxt[1]->text = b;
    namesTxt[2]->text = c;
}

}  // namespace game
