#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace app_tests {

// A fresh folder under the system temp directory, removed again when the test ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void WriteJson(const std::filesystem::path& file, const nlohmann::json& value) {
    WriteText(file, value.dump(2));
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes <assets>/<mode>/build.json listing one scene file per entry of `scenes`.
inline void WriteMode(const std::filesystem::path& assets, const std::string& mode,
                      const std::vector<nlohmann::json>& scenes) {
    nlohmann::json build = {{"name", mode}, {"scenes", nlohmann::json::array()}};
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::string file = "scenes/Scene" + std::to_string(i) + ".json";
        WriteJson(assets / mode / file, scenes[i]);
        build["scenes"].push_back(file);
    }
    WriteJson(assets / mode / "build.json", build);
}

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
