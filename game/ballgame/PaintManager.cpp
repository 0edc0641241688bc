/*
 * Moves a nozzle by joystick and fires one ball per frame, whether or not the stick is used. Start
 * draws the ball template once, while HitBall draws a new colour for each shot. The move comes
 * before the shot, so a ball leaves from the nozzle's new place.
 */
#include "game/ballgame/PaintManager.h"

#include "engine/reflect/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/ballgame/Rings.h"

namespace game {

namespace {
// The first three ball templates and six colours are drawn from.
constexpr int kBallTemplates = 3;
constexpr int kColors = 6;
}  // namespace

void PaintManager::Start() {
    // The draw is 0 to 2 and holds for all later shots, since nothing else here sets it.
    rand = engine().random.Range(0, kBallTemplates);
}

void PaintManager::Update() {
    // Without a joystick the nozzle stays put and this is logged on every frame, but firing goes
    // on.
    if (!joystick) {
        Log("Joystick null");
    } else {
        float dx = joystick->Horizontal() * objectSpeed;
        float dz = joystick->Vertical() * objectSpeed;
        // A fixed step per frame, as the nozzle has always moved.
        if (dx != 0 || dz != 0) {
            // The parent is moved, so the nozzle keeps its place within it. A stick value of 0.5
            // at an `objectSpeed` of 0.01 gives 0.005 per frame, which is 0.3 a second at 60
            // frames.
            engine::Transform* holder = nozzle->transform().parent();
            if (!holder) throw engine::MissingReferenceError("the nozzle has no parent to move");
            holder->Translate({dx, 0, dz});
        }
    }
    HitBall();
}

void PaintManager::HitBall() {
    const engine::Transform& muzzle = nozzle->transform();
    engine::Color color = activeColor.at(static_cast<size_t>(engine().random.Range(0, kColors)));
    // `speed` scales an impulse, so a heavier ball leaves more slowly.
    FireBall(scene(), balls.at(static_cast<size_t>(rand)), muzzle.position(), color,
             muzzle.forward() * speed);
}

void PaintManager::MakeANewCircle() {
    SpawnShooterCircle(scene());
}

void PaintManager::Register(engine::Registry& registry) {
    registry.Register<PaintManager>("PaintManager")
        .StaticState("rotationSpeed", &PaintManager::rotationSpeed)
        .StaticState("oneColor", &PaintManager::oneColor)
        .Field("balls", &PaintManager::balls)
        .Field("nozzle", &PaintManager::nozzle)
        .Field("rotMuzzle", &PaintManager::rotMuzzle)
        .Field("offset", &PaintManager::offset)
        .Field("speed", &PaintManager::speed)
        .Field("activeColor", &PaintManager::activeColor)
        .State("rand", &PaintManager::rand)
        .Field("objectSpeed", &PaintManager::objectSpeed)
        .Field("joystick", &PaintManager::joystick)
        // Balls are drawn from the first three templates and six colours.
        .Check([](const PaintManager& paint, engine::LoadContext& c) {
            // The draws use fixed ranges, so a shorter list would make at() throw in HitBall.
            c.RequireAtLeast("balls", paint.balls.size(), kBallTemplates);
            c.RequireAtLeast("activeColor", paint.activeColor.size(), kColors);
        })
        .Method("HitBall", &PaintManager::HitBall)
        .Method("MakeANewCircle", &PaintManager::MakeANewCircle);
}

}  // namespace game
