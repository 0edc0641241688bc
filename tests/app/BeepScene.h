#pragma once

#include <nlohmann/json.hpp>

namespace app_tests {

// A scene of engine types only: a speaker, and a button under a canvas whose click plays it
// (a bound call to AudioSource.Play), so each click shows as a "sound" line.
inline nlohmann::json BeepScene() {
    return nlohmann::json::parse(R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "beep"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "BeepButton", "components": [
                {"type": "Button",
                 "onClick": [{"target": "/Speaker", "component": "AudioSource", "method": "Play"}]}]}]}
    ]})");
}

}  // namespace app_tests
