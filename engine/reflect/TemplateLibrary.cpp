#include "engine/reflect/TemplateLibrary.h"

#include <algorithm>

#include "engine/reflect/SceneBuilder.h"
#include "engine/reflect/SceneError.h"
#include "engine/scene/Scene.h"
#include "engine/text/DidYouMean.h"

namespace engine {

TemplateLibrary::TemplateLibrary(SceneHost& host, Registry& registry, std::filesystem::path folder)
    : host_(host), registry_(registry), folder_(std::move(folder)) {}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    std::error_code unreadable;  // no folder, no names
    for (const auto& entry : std::filesystem::directory_iterator(folder_, unreadable))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TemplateRef TemplateLibrary::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // Names come from data files: keep them inside the templates folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos)
        throw SceneError("template name \"" + name + "\" is not a plain name");
    std::filesystem::path file = folder_ / (name + ".json");
    std::string shown =
        (folder_.parent_path().filename() / "templates" / (name + ".json")).string();
    // Anything there that is not a regular file is refused by the read, saying so.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        throw SceneError(shown + ": no such template file" + DidYouMean(name, Names()));
    auto source = std::make_shared<Template>(Template{name, shown, ReadJsonFile(file, shown)});
    // Cached before the check, so a template may refer to itself.
    cache_[name] = source;
    // The check is one level deeper than what is being built, also for a template named in a
    // field, whose check comes once its holder's objects are built.
    ++nesting_;
    try {
        Scene scratch(host_, "template check", -1);
        SceneBuilder builder(scratch, registry_, *this);
        builder.BuildTemplate(*source, nullptr);
    } catch (...) {
        --nesting_;
        cache_.erase(name);
        throw;
    }
    --nesting_;
    return source;
}

}  // namespace engine
