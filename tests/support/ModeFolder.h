/*
 * Turns scene JSON held in memory into a game mode folder on disk, with build.json written last,
 * after the scene files it lists.
 */
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Text.h"

namespace testing_support {

// Writes <assets>/<mode>/build.json listing one scene file per entry of `scenes`.
inline void WriteMode(const std::filesystem::path& assets, const std::string& mode,
                      const std::vector<nlohmann::json>& scenes) {
    nlohmann::json build = {{"name", mode}, {"scenes", nlohmann::json::array()}};
    for (size_t i = 0; i < scenes.size(); ++i) {
        // The file number is the vector index, so scenes[0] becomes scenes/Scene0.json.
        std::string file = "scenes/Scene" + std::to_string(i) + ".json";
        WriteJson(assets / mode / file, scenes[i]);
        build["scenes"].push_back(file);
    }
    WriteJson(assets / mode / "build.json", build);
}

}  // namespace testing_support
