#pragma once

#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/script/BoundEvent.h"
#include "engine/script/TimedSequence.h"
#include "support/Recorder.h"

namespace testing_support {

// A field of each kind a scene file can set: references to an object, to a component and to
// a template, a bound event, a list of references and a number.
class Link : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> recorder;
    engine::TemplateRef prefab;
    engine::BoundEvent onFire;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    int count = 0;

    engine::TimedSequence Blink() {
        HookLog().push_back("blink on");
        co_await engine::NextFrame();
        HookLog().push_back("blink off");
    }
};

// The recorder fixture with Link registered too, for the scene-file reader's tests.
class SceneFileFixture : public RecorderFixture {
protected:
    void RegisterTypes(engine::Registry& registry) override {
        RecorderFixture::RegisterTypes(registry);
        registry.Register<Link>("Link")
            .Field("target", &Link::target)
            .Field("recorder", &Link::recorder)
            .Field("prefab", &Link::prefab)
            .Field("onFire", &Link::onFire)
            .Field("targets", &Link::targets)
            .Field("count", &Link::count)
            .Method("Blink", &Link::Blink);
    }
};

}  // namespace testing_support
