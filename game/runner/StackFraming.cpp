/*
 * Adds an eased offset to the camera position, sized by the number of children under the player.
 * The offset is kept in backed_ between frames.
 */
#include "game/runner/StackFraming.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Registry.h"
#include "game/runner/Player.h"

namespace game {

void StackFraming::Register(engine::Registry& registry) {
    registry.Register<StackFraming>("StackFraming")
        .Field("player", &StackFraming::player)
        .Field("freePieces", &StackFraming::freePieces)
        .Field("perPiece", &StackFraming::perPiece)
        .Field("ease", &StackFraming::ease)
        .State("backed", &StackFraming::backed_);
}

void StackFraming::PostPipelineStageCallback(engine::VirtualCamera& rig, engine::CameraStage stage,
                                             engine::CameraState& state, float deltaTime) {
    // Without a follow target the rig keeps last frame's pose, which is backed away already.
    if (stage != engine::CameraStage::Body || !rig.follow || !player) return;
    // With 6 free pieces, 8 children give 2 extra; 4 children give 0, not a negative offset.
    int extra = std::max(0, player->GetChildCount() - freePieces);
    engine::Vector3 target = perPiece * static_cast<float>(extra);
    // Capped at the whole gap so a long frame cannot overshoot: at ease 2, 0.1 s covers a fifth of
    // it.
    backed_ += (target - backed_) * std::min(1.0f, deltaTime * ease);
    state.position += backed_;
}

}  // namespace game
