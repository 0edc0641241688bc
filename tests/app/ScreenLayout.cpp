/*
 * Plays a game mode in-process from a script, stops at chosen frames and reports where the screen
 * layout would trouble a player. At each key frame MeasureLayout reduces the scene to rectangles
 * in screen pixels, y up: the player's meshes and the world labels projected through the main
 * camera, and the canvas panels as laid out. LayoutFaults then compares those rectangles without
 * touching the engine, so it can be tested on handmade layouts. Key frames must come in rising
 * order, because a session only runs forward.
 */
#include "app/ScreenLayout.h"

#include <fmt/format.h>

#include <limits>
#include <sstream>
#include <utility>

#include "app/Arcade.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/Meshes.h"
#include "engine/render/gl/Offscreen.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"

namespace app_tests {

namespace {

using engine::Vector2;
using engine::Vector3;

// Fainter than this a player does not see it.
constexpr float kFaint = 0.05f;

// The box round points projected by the camera; points behind it are left out.
class ScreenBox {
public:
    // Keeps a reference, so the camera must outlive the box.
    explicit ScreenBox(const engine::Camera& camera) : camera_(camera) {}

    void Add(const Vector3& world) {
        Vector3 p = camera_.WorldToScreenPoint(world);
        // Dividing by a negative depth would mirror the point to the wrong side of the screen and
        // stretch the box.
        if (p.z <= 0) return;
        min_ = glm::min(min_, Vector2(p.x, p.y));
        max_ = glm::max(max_, Vector2(p.x, p.y));
        empty_ = false;
    }
    bool empty() const { return empty_; }
    // An empty box gives a minimum far above its maximum, which overlaps nothing and passes
    // Inside.
    ScreenRect Rect(std::string name) const { return {std::move(name), min_, max_}; }

private:
    const engine::Camera& camera_;
    // The limits start inverted so that the first point added replaces both.
    Vector2 min_{std::numeric_limits<float>::max()};
    Vector2 max_{std::numeric_limits<float>::lowest()};
    bool empty_ = true;
};

// A point of an object's own frame in the world, as the drawing places it.
Vector3 InWorld(const engine::Transform& t, const Vector3& local) {
    // Scale first, then rotation, then position: with scale 2, no rotation and position (5, 0, 0),
    // the local point (1, 0, 0) lands at (7, 0, 0).
    return t.position() + t.rotation() * (t.lossyScale() * local);
}

// The mesh the drawing uses: the object's editable one, else its shape's.
std::vector<Vector3> LocalVertices(const engine::MeshRenderer& renderer) {
    const auto* filter = renderer.gameObject().GetComponent<engine::MeshFilter>();
    if (filter && filter->builtMesh()) return filter->builtMesh()->vertices();
    std::vector<Vector3> points;
    for (const engine::MeshVertex& vertex : engine::BuildMesh(renderer).vertices)
        points.push_back(vertex.position);
    return points;
}

// Corners are rounded to whole pixels for reading only; the checks use the full floats, so an edge
// at 299.6 is printed as 300.
std::string Describe(const ScreenRect& r) {
    return fmt::format("{} [{:.0f}, {:.0f}]-[{:.0f}, {:.0f}]", r.name, r.min.x, r.min.y, r.max.x,
                       r.max.y);
}

}  // namespace

bool ScreenRect::Overlaps(const ScreenRect& other) const {
    // Strict comparisons let edges touch: a panel starting at x 300 does not overlap a player
    // ending at 300.
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

bool ScreenRect::Inside(const engine::Screen& screen) const {
    // Here the edges are included, so a label may lie exactly on the border.
    return min.x >= 0 && min.y >= 0 && max.x <= static_cast<float>(screen.width) &&
           max.y <= static_cast<float>(screen.height);
}

// Messages come in a fixed order: panels over the player first, then for each label its edge fault
// followed by the panels it lies under. Without a player only the labels are checked.
std::vector<std::string> LayoutFaults(const ScreenLayout& layout) {
    std::vector<std::string> faults;
    for (const ScreenRect& panel : layout.panels)
        if (layout.player && panel.Overlaps(*layout.player))
            faults.push_back(Describe(panel) + " covers the player " + Describe(*layout.player));
    for (const ScreenRect& label : layout.labels) {
        if (!label.Inside(layout.screen))
            faults.push_back("the world label " + Describe(label) + " is cut by the screen's edge");
        for (const ScreenRect& panel : layout.panels)
            if (label.Overlaps(panel))
                faults.push_back("the world label " + Describe(label) + " is under " +
                                 Describe(panel));
    }
    return faults;
}

// Projects every vertex of the enabled meshes rather than the corners of a bounding box, so the
// rectangle fits the shape closely even when it is turned.
ScreenRect ObjectOnScreen(const engine::Camera& camera, const engine::SceneObject& object) {
    ScreenBox box(camera);
    for (const engine::MeshRenderer* renderer :
         object.GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->enabled())
            for (const Vector3& local : LocalVertices(*renderer))
                box.Add(InWorld(renderer->transform(), local));
    return box.Rect(object.Path());
}

std::vector<ScreenRect> VisiblePanels(const engine::Scene& scene, const engine::Screen& screen) {
    std::vector<ScreenRect> panels;
    for (const engine::UIElement& element : engine::LayoutCanvases(scene, screen)) {
        const auto* image = element.object->GetComponent<engine::Image>();
        // The image's own alpha is multiplied by the element's: 0.5 times 0.08 is 0.04, under the
        // limit, so that panel is skipped.
        if (!image || !image->enabled() || image->color.a * element.alpha < kFaint) continue;
        // A tint over the whole screen (the menu's, the pause dim) is no panel to keep clear.
        bool tint = element.min.x <= 0 && element.min.y <= 0 &&
                    element.max.x >= static_cast<float>(screen.width) &&
                    element.max.y >= static_cast<float>(screen.height);
        // A tint has to reach all four sides. A bar across the full width from y 880 to 960 starts
        // above 0 and stays a panel.
        if (!tint) panels.push_back({element.object->Path(), element.min, element.max});
    }
    return panels;
}

std::vector<ScreenRect> WorldLabels(const engine::Scene& scene, const engine::Camera& camera,
                                    const engine::FontAtlas& font) {
    std::vector<ScreenRect> labels;
    for (const engine::TextLabel3D* label : scene.FindObjectsOfType<engine::TextLabel3D>()) {
        if (!label->enabled() || label->text.empty() || label->color.a < kFaint) continue;
        // Placed from the origin of the label's own frame, so InWorld can carry the glyphs to
        // where the label stands.
        engine::TextPlacement placement = engine::PlaceText(
            engine::PiecesOfText(label->text, label->worldSize()), font, {0, 0}, 1e9f);
        ScreenBox box(camera);
        for (const engine::PlacedGlyph& glyph : placement.glyphs) {
            engine::GlyphQuad quad;
            if (!font.Quad(glyph.codepoint, glyph.pen, glyph.size, quad)) continue;
            // All four corners are needed, since two opposite ones no longer bound a glyph once
            // the label is rotated or seen at an angle.
            for (Vector2 corner : {quad.min, quad.max, Vector2(quad.min.x, quad.max.y),
                                   Vector2(quad.max.x, quad.min.y)})
                box.Add(InWorld(label->transform(), Vector3(corner, 0)));
        }
        // A label wholly behind the camera, or with no glyph to draw, has no rectangle and is left
        // out.
        if (!box.empty())
            labels.push_back(
                box.Rect(fmt::format("{} \"{}\"", label->gameObject().Path(), label->text)));
    }
    return labels;
}

ScreenLayout MeasureLayout(const engine::Scene& scene, const engine::Screen& screen,
                           const engine::FontAtlas& font, const std::string& playerPath) {
    const engine::Camera& camera = engine::RequireMainCamera(scene);
    ScreenLayout layout{screen, std::nullopt, VisiblePanels(scene, screen),
                        WorldLabels(scene, camera, font)};
    // An empty path means no player is wanted at this frame. A path that finds nothing throws, so
    // a mistyped one cannot pass as a clear layout.
    if (!playerPath.empty()) {
        const engine::SceneObject* player = scene.FindPath(playerPath);
        if (!player) throw std::runtime_error("no player at " + playerPath);
        // A hidden player (the runner after a loss) is no player to keep clear.
        if (player->activeInHierarchy()) layout.player = ObjectOnScreen(camera, *player);
    }
    return layout;
}

// Both ends count when the step lands on them: 10 to 35 by 10 gives 10, 20 and 30. The step must
// be above zero or the loop would not end.
std::vector<KeyFrame> EveryFrames(long long first, long long last, long long step,
                                  const std::string& playerPath) {
    std::vector<KeyFrame> frames;
    for (long long frame = first; frame <= last; frame += step)
        frames.push_back({frame, playerPath});
    return frames;
}

// Keeps the order given and does not sort, so the caller passes the stretches from earliest to
// latest.
std::vector<KeyFrame> Joined(const std::vector<std::vector<KeyFrame>>& stretches) {
    std::vector<KeyFrame> frames;
    for (const std::vector<KeyFrame>& stretch : stretches)
        frames.insert(frames.end(), stretch.begin(), stretch.end());
    return frames;
}

// The context and font are made once and serve each Faults call on this object.
LayoutPlayer::LayoutPlayer()
    : context_(std::make_unique<engine::OffscreenContext>()),
      font_(std::make_unique<engine::FontAtlas>(engine::FindFontFile())) {}

// Defaulted here because destroying the unique_ptr members needs the complete engine types.
LayoutPlayer::~LayoutPlayer() = default;

// Each call starts a new session on an in-memory store, so nothing saved by one script reaches the
// next.
std::vector<std::string> LayoutPlayer::Faults(const std::string& mode, int scene,
                                              const std::string& script,
                                              const std::vector<KeyFrame>& frames) {
    arcade::ArcadeOptions options;
    options.mode = mode;
    options.scene = scene;
    options.store = ":memory:";
    options.quiet = true;
    // A script of the mode's own by name, or any by its path.
    if (!script.empty())
        options.script = script.starts_with('/')
                             ? script
                             : std::string(ARCADE_ASSETS_DIR) + "/" + mode + "/inputs/" + script;
    std::ostringstream out, err;
    arcade::ArcadeSession session(options, out, err);
    std::vector<std::string> faults;
    for (const KeyFrame& key : frames) {
        while (session.framesRun() < key.frame && !session.quitRequested())
            session.Step(options.frameTime);
        // The game quit too early: a key at 940 after a quit at 900 gives one fault, and the later
        // keys are dropped because they cannot be reached either.
        if (session.framesRun() < key.frame) {
            faults.push_back(
                fmt::format("frame {}: the game quit at frame {}", key.frame, session.framesRun()));
            break;
        }
        // Asked for again at each key frame, so a scene or screen size changed during play is the
        // one measured.
        engine::Engine& engine = session.engine();
        ScreenLayout layout =
            MeasureLayout(*engine.activeScene(), engine.screen, *font_, key.playerPath);
        for (const std::string& fault : LayoutFaults(layout))
            faults.push_back(fmt::format("frame {}: {}", key.frame, fault));
    }
    return faults;
}

}  // namespace app_tests
