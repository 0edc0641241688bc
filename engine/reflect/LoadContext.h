#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/SceneError.h"

namespace engine {

class SceneObject;
class Registry;
struct Template;
using TemplateRef = std::shared_ptr<const Template>;
using json = nlohmann::json;

// Where a value being read from a data file sits, and how its references resolve.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    // The object a reference path names, or nullptr.
    virtual SceneObject* ResolveObject(const std::string& path) = 0;
    // The template of that name; throws SceneError when it is missing or broken.
    virtual TemplateRef ResolveTemplate(const std::string& name) = 0;
    virtual Registry& registry() = 0;
    // The paths a reference could name, for the message about one that names none.
    virtual std::vector<std::string> ObjectPaths() const { return {}; }

    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;

    // "file: /object/path: Component.field", as far as it is known.
    std::string Where() const {
        std::string where = file + ": " + (objectPath.empty() ? "/" : objectPath);
        if (!component.empty()) where += ": " + component + (field.empty() ? "" : "." + field);
        return where;
    }
    [[noreturn]] void Fail(const std::string& problem) const {
        throw SceneError(Where() + ": " + problem);
    }
    // Refuses the file, naming `listField`, when that list has fewer than `least` entries.
    void RequireAtLeast(const std::string& listField, size_t count, size_t least) {
        if (count >= least) return;
        field = listField;
        Fail("has " + std::to_string(count) + (count == 1 ? " entry" : " entries") +
             ", needs at least " + std::to_string(least));
    }
};

}  // namespace engine
