#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/script/Event.h"
#include "engine/ui/Graphic.h"

namespace game {

// The trigger volume on a piece of the runner's stack. An enemy knocks the piece off, a plate
// takes it, a killer ends the level and the finish wins it; the events are shared by every
// crate, so listeners subscribe once for all of them.
class Crate : public engine::Component {
public:
    static inline engine::ClassWideEvent<> OnHit;
    static inline engine::ClassWideEvent<> OnDie;
    static inline engine::ClassWideEvent<Crate*> OnTriggerPlate;
    static inline engine::ClassWideEvent<> OnTriggerFinish;

    engine::Ref<engine::TextLabel3D> capitalText;

    static void Register(engine::Registry& registry);

    void OnTriggerEnter(engine::Collider& other) override;

    // The level is lost once the runner's stack is empty.
    void FailWithoutCrates();

private:
    void HitEnemy();
    void DeliverTo(const engine::SceneObject& plate);
    void HitKiller();
    void ReachFinish();
    void AnnounceDeath();
    // The piece this crate sits on leaves the stack and stays where it is in the world.
    void DetachPiece();
};

}  // namespace game
