/*
 * Turns mouse and touch positions into hover states, joystick movement, pointer hooks and button
 * clicks. Route runs as the input's frame handler and gives each new finger a capture of what it
 * landed on, which later moves and the release refer back to. UI layout is computed on first use
 * and shared within that pass. Clicks are queued on the engine rather than run here, so they
 * happen in its own click step.
 */
#include "engine/runtime/PointerRouter.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Joystick.h"

namespace engine {

PointerRouter::PointerRouter(Engine& engine) : engine_(engine) {
    // The handler captures this, so the destructor takes it away again; the engine must outlive
    // the router.
    engine_.input.SetFrameHandler([this] { Route(); });
}

PointerRouter::~PointerRouter() {
    engine_.input.SetFrameHandler({});
}

namespace {

const Touch* FindTouch(const Input& input, int finger) {
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).fingerId == finger) return &input.GetTouch(i);
    return nullptr;
}

}  // namespace

void PointerRouter::Route() {
    layout_.reset();
    const Input& input = engine_.input;
    Vector3 mouse = input.mousePosition();
    // Hover is looked up again only when the mouse moves or the scene changes, so UI that moves
    // under a still mouse does not alter it.
    if (mouse != hoverMouse_ || engine_.activeScene() != hoverScene_) {
        hovered_ = FindUITarget({mouse.x, mouse.y}).button;
        hoverMouse_ = mouse;
        hoverScene_ = engine_.activeScene();
    }

    // A finger that is gone lets go of what it held; one that began again starts afresh.
    for (auto it = captures_.begin(); it != captures_.end();) {
        const Touch* touch = FindTouch(input, it->finger);
        if (touch && touch->phase != TouchPhase::Began) {
            ++it;
            continue;
        }
        // Copied and erased before Release, so the hooks run with the capture already out of the
        // list.
        Capture gone = *it;
        it = captures_.erase(it);
        // The (0, 0) for a vanished finger is never tested, because a release that is not
        // completed skips the click check.
        Release(gone, touch ? touch->position : Vector2(0, 0), false);
    }
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        auto held = std::find_if(captures_.begin(), captures_.end(),
                                 [&](const Capture& c) { return c.finger == touch.fingerId; });
        // A touch can begin and end within one frame: then it is a press and a release at once.
        if (held == captures_.end()) {
            Press(touch.fingerId, touch.position);
            // Press appends a capture, which may reallocate the vector, so the iterator is taken
            // anew from the end.
            held = captures_.end() - 1;
        } else {
            Move(*held, touch.position);
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Capture done = *held;
            captures_.erase(held);
            Release(done, touch.position, touch.phase == TouchPhase::Ended);
        }
    }
    ShowPointerStates();
}

void PointerRouter::ShowPointerStates() {
    // Last pass's buttons are reset first, so one that lost both pointer and finger goes back to
    // normal; destroyed buttons give null and are skipped.
    for (const Ref<Button>& shown : shown_)
        if (Button* button = shown.Get()) button->SetPointerState(false, false);
    shown_.clear();
    auto show = [&](Button* button) {
        if (!button) return;
        bool held = std::any_of(captures_.begin(), captures_.end(),
                                [&](const Capture& c) { return c.button.Get() == button; });
        button->SetPointerState(held, hovered_.Get() == button);
        shown_.emplace_back(*button);
    };
    show(hovered_.Get());
    for (const Capture& capture : captures_) show(capture.button.Get());
}

const std::vector<UIElement>& PointerRouter::Layout(Scene& scene) {
    // Kept until the next Route, so UI changes made by a hook do not show in this pass's hit
    // tests.
    if (!layout_) layout_ = LayoutCanvases(scene, engine_.screen);
    return *layout_;
}

PointerRouter::Target PointerRouter::FindUITarget(const Vector2& point) {
    Scene* scene = engine_.activeScene();
    if (!scene) return {};
    const std::vector<UIElement>& elements = Layout(*scene);
    // Goes from the last element to the first, so the later of two overlapping elements wins. An
    // element without a usable button or joystick lets the point through to those before it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->Contains(point)) continue;
        if (auto* button = it->object->GetComponent<Button>(); button && button->IsPressable())
            return {button, {}, {}};
        if (auto* joystick = it->object->GetComponent<Joystick>();
            joystick && joystick->IsActiveAndEnabled())
            return {{}, joystick, it->ToLocal(point)};
    }
    return {};
}

void PointerRouter::Press(int finger, const Vector2& point) {
    Capture capture;
    capture.finger = finger;
    // UI takes the touch before the world does, and the ray is cast only when neither a joystick
    // nor a button was found.
    Target target = FindUITarget(point);
    if (Joystick* joystick = target.joystick.Get()) {
        joystick->PointerDown(target.local);
        capture.joystick = joystick;
    } else if (Button* button = target.button.Get()) {
        capture.button = button;
        CallPointerHook(button->gameObject(), true);
    } else if (Scene* scene = engine_.activeScene()) {
        if (Camera* camera = FindMainCamera(*scene)) {
            Ray ray = camera->ScreenPointToRay({point.x, point.y, 0});
            // The ray's length is the depth between the clip planes: near 0.5 and far 100 give
            // 99.5. Trigger colliders can be hit as well.
            std::optional<RaycastHit> hit = engine_.physics.Raycast(
                ray.origin, ray.direction, camera->farClipPlane - camera->nearClipPlane,
                QueryTriggers::Collide);
            if (hit && hit->gameObject) {
                capture.world = hit->gameObject;
                CallPointerHook(*hit->gameObject, true);
            }
        }
    }
    // Stored even when nothing was hit, so a finger that began on empty space and slides onto a
    // button does not press it.
    captures_.push_back(capture);
}

void PointerRouter::Move(Capture& capture, const Vector2& point) {
    Joystick* joystick = capture.joystick.Get();
    Scene* scene = engine_.activeScene();
    // Only joysticks follow a drag; a held button or world object keeps its capture wherever the
    // finger goes.
    if (!joystick || !scene) return;
    for (const UIElement& element : Layout(*scene))
        if (element.object == &joystick->gameObject())
            joystick->PointerMove(element.ToLocal(point));
}

void PointerRouter::Release(const Capture& capture, const Vector2& point, bool completed) {
    if (Joystick* joystick = capture.joystick.Get()) joystick->PointerUp();
    if (SceneObject* object = capture.world.Get()) CallPointerHook(*object, false);
    Button* button = capture.button.Get();
    // The up hook runs before the click test, so a button it makes unpressable is not queued.
    if (button) CallPointerHook(button->gameObject(), false);
    // A click needs the touch to end where it started, on a button still pressable.
    if (button && completed && FindUITarget(point).button.Get() == button)
        engine_.QueueButtonPress(*button);
}

void PointerRouter::CallPointerHook(SceneObject& object, bool down) {
    // Copied first: a hook may add or remove components.
    std::vector<Ref<Component>> components;
    for (const auto& component : object.components()) components.emplace_back(component.get());
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        // A component removed by an earlier hook gives null, and one switched off meanwhile is
        // passed over.
        if (!component || !component->IsActiveAndEnabled()) continue;
        object.scene().Guarded(
            *component, down ? "OnPointerDown" : "OnPointerUp",
            [component, down] { down ? component->OnPointerDown() : component->OnPointerUp(); });
    }
}

}  // namespace engine
