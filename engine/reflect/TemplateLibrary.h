#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace engine {

class Registry;
class SceneHost;

// Template files loaded by name from a mode's templates/ folder, checked once and cached.
class TemplateLibrary {
public:
    TemplateLibrary(SceneHost& host, Registry& registry, std::filesystem::path folder);

    // Throws SceneError when the file is missing or wrong in any way.
    TemplateRef Get(const std::string& name);
    const std::filesystem::path& folder() const { return folder_; }
    // How deep the objects being built nest right now. Checking a template builds it inside
    // whatever was being built, so every builder over this library counts here.
    int& nesting() { return nesting_; }

private:
    // The template files in the folder, by name.
    std::vector<std::string> Names() const;

    SceneHost& host_;
    Registry& registry_;
    std::filesystem::path folder_;
    std::map<std::string, TemplateRef> cache_;
    int nesting_ = 0;
};

}  // namespace engine
