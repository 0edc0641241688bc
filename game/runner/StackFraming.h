#pragma once

#include "engine/camera/VirtualCameraExtension.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace game {

class Player;

// Backs its rig away as the runner's stack grows past `freePieces`, by `perPiece` for each
// piece more, easing there at `ease` per second, so a tall stack leaves the runner, the track
// ahead and the HUD in sight. Only while the rig follows something.
class StackFraming : public engine::VirtualCameraExtension {
public:
    engine::Ref<Player> player;
    int freePieces = 6;
    engine::Vector3 perPiece{0, 0, 0};
    float ease = 2;

    static void Register(engine::Registry& registry);

    void PostPipelineStageCallback(engine::VirtualCamera& rig, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

private:
    engine::Vector3 backed_{0, 0, 0};
};

}  // namespace game
