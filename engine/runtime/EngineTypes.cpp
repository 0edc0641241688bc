/*
 * Passes one registry to the static Register function of each listed component type, in a fixed
 * sequence without branches. Engine looks types up by TypeId in the registry it was given and
 * hands that registry to SceneBuilder for templates, so the calls have to come before those types
 * are needed.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ArmIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DialogueManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    // What is recorded about a type is decided in its own Register function, not here. A new
    // engine component needs a line in this list and a header that declares it; several types,
    // such as TextLabel, have no include of their own and arrive through another header.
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
    // The general Collider goes in ahead of its box, sphere, capsule and mesh forms, and
    // Collider2D below does the same for its box and circle.
    Collider::Register(registry);
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    MeshCollider::Register(registry);
    CharacterController::Register(registry);
    Rigidbody2D::Register(registry);
    Collider2D::Register(registry);
    BoxCollider2D::Register(registry);
    CircleCollider2D::Register(registry);
    HingeJoint2D::Register(registry);
    Animator::Register(registry);
    ArmIK::Register(registry);
    AudioSource::Register(registry);
    Camera::Register(registry);
    VirtualCamera::Register(registry);
    ImpulseSource::Register(registry);
    ParticleEffect::Register(registry);
    MeshRenderer::Register(registry);
    SpriteRenderer::Register(registry);
    LineRenderer::Register(registry);
    Light::Register(registry);
    MeshFilter::Register(registry);
    DialogueManager::Register(registry);
    Joystick::Register(registry);
    InputField::Register(registry);
    NavMeshAgent::Register(registry);
    PlayableDirector::Register(registry);
}

}  // namespace engine
