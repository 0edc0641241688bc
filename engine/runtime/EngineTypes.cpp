#include "engine/runtime/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RectTransform::Register(registry);
    Graphic::Register(registry);
    TextLabel::Register(registry);
    RichTextLabel::Register(registry);
    TextLabel3D::Register(registry);
    Image::Register(registry);
    Canvas::Register(registry);
    CanvasGroup::Register(registry);
    Button::Register(registry);
    Rigidbody::Register(registry);
    Collider::Register(registry);
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    MeshCollider::Register(registry);
    Animator::Register(registry);
    AudioSource::Register(registry);
    Camera::Register(registry);
    VirtualCamera::Register(registry);
    ImpulseSource::Register(registry);
    ParticleEffect::Register(registry);
    MeshRenderer::Register(registry);
    SpriteRenderer::Register(registry);
    LineRenderer::Register(registry);
    Joystick::Register(registry);
    NavMeshAgent::Register(registry);
    PlayableDirector::Register(registry);
}

}  // namespace engine
