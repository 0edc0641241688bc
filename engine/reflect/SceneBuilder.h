#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/PathIndex.h"
#include "engine/scene/Template.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
class Component;
class TemplateLibrary;
class Registry;
using json = nlohmann::json;

// Reads a JSON file; throws SceneError naming the file when it is missing or malformed.
json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName);

// Builds objects from their descriptions into a scene without running any hook: first every
// object and component, then every field, so references may point anywhere in the file.
// On error it throws SceneError and removes what it built.
class SceneBuilder {
public:
    // Hooks of the scene are held back while the builder lives.
    SceneBuilder(Scene& scene, Registry& registry, TemplateLibrary& templates);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // The "objects" of a scene file.
    void BuildScene(const json& document, const std::string& file);
    // One copy of a template under `parent` (or as a root); returns its root object.
    SceneObject& BuildTemplate(const Template& source, Transform* parent);

private:
    struct PendingFields {
        Component* component;
        const json* description;
        const std::string* file;    // the scene's or a kept template's own name
        SceneObject* templateRoot;  // relative paths resolve from here; nullptr in scene files
        std::string objectPath;
    };
    SceneObject& CreateTree(const json& description, Transform* parent, const std::string& file,
                            SceneObject* templateRoot, const std::string& parentPath,
                            bool startsTemplate);
    SceneObject& CreateTemplateInstance(const json& description, Transform* parent,
                                        const std::string& file, const std::string& parentPath);
    void CreateComponents(SceneObject& object, const json& list, const std::string& file,
                          SceneObject* templateRoot, const std::string& objectPath);
    void ApplyFields();
    void Discard();

    Scene& scene_;
    Registry& registry_;
    TemplateLibrary& templates_;
    PathIndex paths_{scene_};
    std::vector<PendingFields> pending_;
    std::vector<SceneObject*> built_;  // top objects built so far, discarded on error
    int depth_ = 0;
    std::vector<TemplateRef> keepAlive_;
    std::vector<std::string> expanding_;  // templates being copied, outermost first
};

}  // namespace engine
