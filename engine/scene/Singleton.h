#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The first one wins; a later one removes itself (the component only: its object and the
// object's other components stay). Returns whether `self` is the instance.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        self.scene().Destroy(self);
        return false;
    }
    instance = Ref<T>(self);
    return true;
}

}  // namespace engine
