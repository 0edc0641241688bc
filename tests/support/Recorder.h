#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/SceneFixture.h"

namespace testing_support {

// Every hook call of every Recorder, as "<label>.<Hook>", in call order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// Recorders that exist right now (built and not yet freed), to spot half-built leftovers.
inline int& LiveRecorders() {
    static int count = 0;
    return count;
}

// The log entries of one hook, or of one label ("A." prefix), keeping their order.
inline std::vector<std::string> LogWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : HookLog())
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

inline int LogCount(const std::string& line) {
    return static_cast<int>(std::count(HookLog().begin(), HookLog().end(), line));
}

// Position of `line` in the log, or -1.
inline int LogIndex(const std::string& line) {
    auto it = std::find(HookLog().begin(), HookLog().end(), line);
    return it == HookLog().end() ? -1 : static_cast<int>(it - HookLog().begin());
}

// Records each lifecycle hook; the label defaults to the object's name.
class Recorder : public engine::Component {
public:
    std::string label;

    Recorder() { ++LiveRecorders(); }
    ~Recorder() override { --LiveRecorders(); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string Name() const { return label.empty() ? gameObject().name : label; }
    void Note(const std::string& hook) const { HookLog().push_back(Name() + "." + hook); }
};

inline void RegisterRecorder(engine::Registry& registry) {
    registry.Register<Recorder>("Recorder").Field("label", &Recorder::label);
}

// A scene fixture with the Recorder registered and a clean log for every test.
class RecorderFixture : public SceneFixture {
protected:
    void SetUp() override { HookLog().clear(); }
    void RegisterTypes(engine::Registry& registry) override {
        SceneFixture::RegisterTypes(registry);
        RegisterRecorder(registry);
    }
};

// {"name": name, "components": [{"type": "Recorder"}], "children": children}
inline nlohmann::json RecordedObject(const std::string& name,
                                     nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name},
            {"components", {{{"type", "Recorder"}}}},
            {"children", std::move(children)}};
}

}  // namespace testing_support
