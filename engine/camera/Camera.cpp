/*
 * Converts between world space and screen pixels from the object's transform, the field of view
 * and the platform's screen size, and picks the main camera by tag. Both directions pass through
 * coordinates from -1 to 1 scaled by the same half-angle tangent, so they must change together to
 * stay inverse. Nothing is cached, so a new screen size or field of view counts from the next
 * call.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The view-space point (z = 1) that a screen point maps to, for a camera of this shape.
Vector3 ViewDirection(const Vector3& screen, const Screen& size, float tanHalfFov, float aspect) {
    // A screen without a size counts as one pixel, which keeps the divisions below finite.
    float width = size.width > 0 ? static_cast<float>(size.width) : 1.0f;
    float height = size.height > 0 ? static_cast<float>(size.height) : 1.0f;
    // On a screen 1920 wide, x = 1440 gives 1440 / 1920 * 2 - 1 = 0.5, halfway from the centre to
    // the right edge.
    float ndcX = screen.x / width * 2 - 1;
    float ndcY = screen.y / height * 2 - 1;
    return {ndcX * tanHalfFov * aspect, ndcY * tanHalfFov, 1};
}

float TanHalfFov(float fieldOfView) {
    return std::tan(glm::radians(fieldOfView) / 2);
}

}  // namespace

float Camera::aspect() const {
    const Screen& screen = platform().screen;
    return screen.width > 0 && screen.height > 0
               ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
               : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 view = glm::inverse(t.rotation()) * (world - t.position());
    // A point on the camera's own plane has no image; keep the numbers finite.
    constexpr float kTiny = 1e-6f;
    // The sign is kept, so a point barely behind the camera stays on the mirrored side. The
    // returned z is the true depth, not this clamped one.
    float depth = std::fabs(view.z) < kTiny ? (view.z < 0 ? -kTiny : kTiny) : view.z;
    float tanHalf = TanHalfFov(fieldOfView);
    float ndcX = view.x / (depth * tanHalf * aspect());
    float ndcY = view.y / (depth * tanHalf);
    const Screen& screen = platform().screen;
    return {(ndcX + 1) * 0.5f * static_cast<float>(screen.width),
            (ndcY + 1) * 0.5f * static_cast<float>(screen.height), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform& t = transform();
    // The direction has z = 1, so multiplying by screen.z gives a point at that depth along the
    // view axis, not at that straight-line distance.
    Vector3 view =
        ViewDirection(screen, platform().screen, TanHalfFov(fieldOfView), aspect()) * screen.z;
    return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Transform& t = transform();
    Vector3 view = ViewDirection(screen, platform().screen, TanHalfFov(fieldOfView), aspect());
    Quaternion rotation = t.rotation();
    // The origin uses the vector before it is normalized: with z = 1, scaling by nearClipPlane
    // lands on the near plane for off-centre points too.
    return {t.position() + rotation * (view * nearClipPlane), glm::normalize(rotation * view)};
}

Camera* FindMainCamera(const Scene& scene) {
    Camera* found = nullptr;
    for (Camera* camera : scene.EnabledComponents<Camera>()) {
        if (!camera->gameObject().CompareTag("MainCamera")) continue;
        // With several tagged cameras the scene's own order decides, whatever order the list comes
        // in.
        if (!found || scene.ComesBefore(camera->gameObject(), found->gameObject())) found = camera;
    }
    return found;
}

Camera& RequireMainCamera(const Scene& scene) {
    if (Camera* camera = FindMainCamera(scene)) return *camera;
    throw MissingReferenceError("no main camera in the scene");
}

void Camera::Register(Registry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace engine
