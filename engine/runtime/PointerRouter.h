#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

class Engine;
class Button;
class Joystick;
class SceneObject;

// Takes each frame's touches to the UI or the world (in a window the mouse is a touch too).
// A touch that starts on a pressable Button (the top-most under it) holds it pressed and
// clicks it when it ends over it, and tells the button's object as a world object is told
// (OnPointerDown, then OnPointerUp wherever it ends); one that starts on a Joystick drives it until
// it ends; any other casts a ray from the main camera through the touch and calls OnPointerDown on
// the active components of the object it hits, then OnPointerUp on them when it ends. The UI's
// press never reaches the world. It runs at the end of input's frame start, so a click is
// dispatched in the frame the touch ends, handed to the engine with its button.
class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

private:
    struct Capture {
        int finger = 0;
        Ref<Button> button;
        Ref<Joystick> joystick;
        Ref<SceneObject> world;
    };
    // What a press at this point takes hold of.
    struct Target {
        Ref<Button> button;
        Ref<Joystick> joystick;
        Vector2 local{0, 0};  // in the joystick's canvas units
    };

    void Route();
    // Tells each button whether a touch holds it or the mouse is over it, for drawing.
    void ShowPointerStates();
    Target FindUITarget(const Vector2& point);
    // The canvases laid out once per frame, and only in a frame that has a pointer to route.
    const std::vector<UIElement>& Layout(Scene& scene);
    void Press(int finger, const Vector2& point);
    void Move(Capture& capture, const Vector2& point);
    void Release(const Capture& capture, const Vector2& point, bool completed);
    void CallPointerHook(SceneObject& object, bool down);

    Engine& engine_;
    std::vector<Capture> captures_;
    Ref<Button> hovered_;
    std::vector<Ref<Button>> shown_;  // buttons whose pointer state was last set
    std::optional<std::vector<UIElement>> layout_;
    // Hover is looked for again only when the mouse moved or the scene changed.
    std::optional<Vector3> hoverMouse_;
    const Scene* hoverScene_ = nullptr;
};

}  // namespace engine
