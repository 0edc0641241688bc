/*
 * Binds four component types, with their fields and callable methods, to names in one registry.
 * Each chain starts with the type's name and adds its members by pointer, so renaming a member in
 * C++ means changing the pointer here, while the quoted name is a separate key.
 */
#include "engine/reflect/Registry.h"
#include "game/runner/ChatBubble.h"
#include "game/runner/Crate.h"
#include "game/runner/CustomerController.h"
#include "game/runner/SpeechBubble.h"

namespace game {

// The crate events and HandlePoints (which takes a crate) are for code; so are
// ChatBubble.Setup (two arguments) and the GetIconSprite query.
void RegisterCrateTypes(engine::Registry& registry) {
    registry.Register<Crate>("Crate")
        .Field("capitalText", &Crate::capitalText)
        .Method("FailWithoutCrates", &Crate::FailWithoutCrates);
    registry.Register<SpeechBubble>("SpeechBubble")
        .Field("text", &SpeechBubble::text)
        .Field("foods", &SpeechBubble::foods)
        .Field("currentfoodIndex", &SpeechBubble::currentfoodIndex)
        .Method("InitializeOrder", &SpeechBubble::InitializeOrder);
    registry.Register<ChatBubble>("ChatBubble")
        .Field("happyIconSprite", &ChatBubble::happyIconSprite)
        .Field("neutralIconSprite", &ChatBubble::neutralIconSprite)
        .Field("angryIconSprite", &ChatBubble::angryIconSprite)
        .Field("backgroundSpriteRenderer", &ChatBubble::backgroundSpriteRenderer)
        .Field("iconSpriteRenderer", &ChatBubble::iconSpriteRenderer)
        .Field("textLabel", &ChatBubble::textLabel);
    // Any value put in anim lasts only until CustomerController::Start replaces it with the
    // animator of its own object.
    registry.Register<CustomerController>("CustomerController")
        .Field("anim", &CustomerController::anim);
}

}  // namespace game
