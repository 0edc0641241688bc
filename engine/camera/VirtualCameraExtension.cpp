/*
 * Joins the rig at creation rather than on enabling, so switching an extension off and on keeps
 * its place in the calling order.
 */
#include "engine/camera/VirtualCameraExtension.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void VirtualCameraExtension::Awake() {
    gameObject().RequireComponent<VirtualCamera>().AddExtension(*this);
}

}  // namespace engine
