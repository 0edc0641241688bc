#include "game/runner/ChatBubble.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// The component on the named child; a missing child stops the caller.
template <class T>
T* ChildComponent(const engine::Transform& parent, const std::string& name) {
    engine::Transform* child = parent.Find(name);
    if (!child)
        throw engine::MissingReferenceError("no child " + name + " under " +
                                            parent.gameObject().Path());
    return child->gameObject().GetComponent<T>();
}

// Forward (+z) along `direction`, keeping world up where it can.
engine::Quaternion LookRotation(const engine::Vector3& direction) {
    engine::Vector3 forward = glm::normalize(direction);
    for (engine::Vector3 up : {engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)})
        if (glm::length(glm::cross(forward, up)) > 1e-4f) return glm::quatLookAtLH(forward, up);
    return engine::IdentityRotation();
}

}  // namespace

// The renderers and the label are found on its children when it is created, so they are not
// scene fields. Setup (two arguments) and the GetIconSprite query are for code.
void ChatBubble::Register(engine::Registry& registry) {
    registry.Register<ChatBubble>("ChatBubble")
        .Field("happyIconSprite", &ChatBubble::happyIconSprite)
        .Field("neutralIconSprite", &ChatBubble::neutralIconSprite)
        .Field("angryIconSprite", &ChatBubble::angryIconSprite)
        .State("backgroundSpriteRenderer", &ChatBubble::backgroundSpriteRenderer)
        .State("iconSpriteRenderer", &ChatBubble::iconSpriteRenderer)
        .State("textLabel", &ChatBubble::textLabel);
}

void ChatBubble::Awake() {
    backgroundSpriteRenderer = ChildComponent<engine::SpriteRenderer>(transform(), "Background");
    iconSpriteRenderer = ChildComponent<engine::SpriteRenderer>(transform(), "Icon");
    textLabel = ChildComponent<engine::RichTextLabel>(transform(), "Text");
}

void ChatBubble::Start() {
    iconSpriteRenderer->sprite = angryIconSprite;
    FaceMainCamera();
}

void ChatBubble::Setup(IconType iconType, const std::string& text) {
    iconSpriteRenderer->sprite = GetIconSprite(iconType);
    textLabel->text = text;
}

std::string ChatBubble::GetIconSprite(IconType iconType) const {
    switch (iconType) {
        case IconType::Neutral:
            return neutralIconSprite;
        case IconType::Angry:
            return angryIconSprite;
        default:
            return happyIconSprite;
    }
}

void ChatBubble::FaceMainCamera() {
    const engine::Camera& camera = engine::RequireMainCamera(scene());
    engine::Vector3 direction = camera.transform().position() - transform().position();
    if (glm::length(direction) > 1e-6f) transform().SetRotation(LookRotation(direction));
}

}  // namespace game
