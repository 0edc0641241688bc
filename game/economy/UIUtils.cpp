/*
 * Converts world positions to screen positions through the camera on its own object. Start
 * publishes the instance, fetches the camera and logs where the player and the target appear. The
 * x and y getters and the log helper all go through GetScreenPositionOfObject, so none of them
 * works until Start has set `cam`.
 */
#include "game/economy/UIUtils.h"

#include <string>

#include "engine/reflect/Registry.h"
#include "engine/text/NumberFormat.h"
#include "game/runner/Player.h"

namespace game {

// The camera is its own object's, taken when it starts, so it is not a scene field.
void UIUtils::Register(engine::Registry& registry) {
    registry.Register<UIUtils>("UIUtils")
        .State("cam", &UIUtils::cam)
        .Field("screenX", &UIUtils::screenX)
        .Field("screenY", &UIUtils::screenY)
        .StaticState("instance", &UIUtils::instance)
        .Field("target", &UIUtils::target)
        .Method("GetScreenPositionOfObject", &UIUtils::GetScreenPositionOfObject)
        .Method("GetScreenXPositionOfObject", &UIUtils::GetScreenXPositionOfObject)
        .Method("GetScreenYPositionOfObject", &UIUtils::GetScreenYPositionOfObject);
}

void UIUtils::Start() {
    instance = this;
    // Has to come before the two log calls, which project through this camera.
    cam = GetComponent<engine::Camera>();
    // Relies on Player::instance being set by the time this Start runs, and the next line needs
    // `target` set in the scene.
    LogScreenPosition("Player is ", Player::instance->transform().position());
    LogScreenPosition("Target is ", target->transform().position());
}

engine::Vector3 UIUtils::GetScreenPositionOfObject(const engine::Vector3& pos) {
    return cam->WorldToScreenPoint(pos);
}

// Projects the whole point and keeps one coordinate. A caller that needs both x and y saves a
// projection by taking the full position.
float UIUtils::GetScreenXPositionOfObject(const engine::Vector3& pos) {
    return GetScreenPositionOfObject(pos).x;
}

float UIUtils::GetScreenYPositionOfObject(const engine::Vector3& pos) {
    return GetScreenPositionOfObject(pos).y;
}

void UIUtils::LogScreenPosition(const std::string& what, const engine::Vector3& pos) {
    engine::Vector3 screen = GetScreenPositionOfObject(pos);
    Log(what + engine::FormatNumber(screen.x) + " X " + engine::FormatNumber(screen.y) + " Y");
}

}  // namespace game
