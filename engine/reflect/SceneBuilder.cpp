/*
 * Turns parsed JSON into scene objects in two passes. CreateTree makes an object, its components
 * and its children, and queues each component's description in `pending_`; ApplyFields then reads
 * the queued fields, once their targets exist. An entry with a "template" key goes through
 * CreateTemplateInstance, which sends the template's own description back into CreateTree and then
 * lays the instance's overrides on top. A BuildContext made for each step carries the place named
 * in errors and resolves references. If a pass throws, Discard removes the recorded top objects
 * before the error leaves the builder.
 */
#include "engine/reflect/SceneBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/platform/Files.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/TemplateLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/text/DidYouMean.h"
#include "engine/text/JsonNesting.h"

namespace engine {

json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName) {
    std::string text;
    try {
        text = ReadWholeFile(file, kMaxDataFileBytes);
    } catch (const FileError& e) {
        throw SceneError(shownName + ": " + e.what());
    }
    // Measured on the raw text, so a document that nests too deeply is refused before a json tree
    // is made from it.
    if (NestsDeeperThan(text, kMaxJsonNesting))
        throw SceneError(fmt::format("{}: nests objects and arrays deeper than {} levels",
                                     shownName, kMaxJsonNesting));
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Not only parse errors: a number beyond a double's range is an out_of_range error.
        throw SceneError(shownName + ": malformed JSON: " + e.what());
    }
}

namespace {

// Templates hold templates, file after file; the builder recurses through all of them.
constexpr int kMaxObjectNesting = 100;

// Goes straight out through the templates being checked on the way down, rather than
// gathering a "cannot be used" for each of them.
class NestedTooDeep : public SceneError {
public:
    explicit NestedTooDeep(const std::string& message) : SceneError(message) {}
};

// The view of the scene from one place in a file. With a `templateRoot` paths are relative to that
// object; with nullptr they start at the scene's roots.
class BuildContext : public LoadContext {
public:
    BuildContext(Scene& scene, PathIndex& paths, Registry& registry, TemplateLibrary& templates,
                 SceneObject* templateRoot)
        : scene_(scene),
          paths_(paths),
          registry_(registry),
          templates_(templates),
          templateRoot_(templateRoot) {}

    SceneObject* ResolveObject(const std::string& path) override {
        if (templateRoot_) {
            if (!path.empty() && path[0] == '/')
                Fail("a template refers to its own objects by relative path, not \"" + path + "\"");
            // Inside a template "" and "." both mean the template's own root, "Arm/Hand" is
            // searched for below it, and "/Arm" has already failed above.
            if (path.empty() || path == ".") return templateRoot_;
            Transform* found = templateRoot_->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        if (path.empty() || path[0] != '/')
            Fail("object paths in a scene start with /, not \"" + path + "\"");
        return paths_.Find(path);
    }
    // Lists paths in the form ResolveObject accepts: "Arm/Hand" inside a template, whose root is
    // left out, and "/House/Door" in a scene.
    std::vector<std::string> ObjectPaths() const override {
        std::vector<std::string> paths;
        if (templateRoot_) {
            for (Transform* child : templateRoot_->transform().children())
                AddPaths(*child, "", paths);
        } else {
            for (Transform* root : scene_.roots()) AddPaths(*root, "/", paths);
        }
        return paths;
    }
    TemplateRef ResolveTemplate(const std::string& name) override {
        try {
            return templates_.Get(name);
        } catch (const NestedTooDeep&) {
            // This handler must stand before the one for SceneError, the base class, which would
            // otherwise catch the error and wrap it once per template.
            throw;
        } catch (const SceneError& e) {
            Fail(std::string("template \"") + name + "\" cannot be used: " + e.what());
        }
    }
    Registry& registry() override { return registry_; }

private:
    // Parents come before their children: `above` "/" and the name "House" give "/House", and its
    // child "Door" then gets "/House/Door".
    static void AddPaths(const Transform& t, const std::string& above,
                         std::vector<std::string>& paths) {
        std::string path = above + t.gameObject().name;
        paths.push_back(path);
        for (const Transform* child : t.children()) AddPaths(*child, path + "/", paths);
    }

    Scene& scene_;
    PathIndex& paths_;
    Registry& registry_;
    TemplateLibrary& templates_;
    SceneObject* templateRoot_;
};

// One level deeper for as long as it lives.
class Nested {
public:
    explicit Nested(int& depth) : depth_(depth) { ++depth_; }
    // Runs during a throw too, so a failed build leaves the shared counter as it found it.
    ~Nested() { --depth_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& depth_;
};

std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath + "/" + name;
}

// A short list, checked for every object of a file: a set built per call cost more than the search.
void CheckKeys(const json& description, std::initializer_list<std::string_view> allowed,
               LoadContext& c, const char* what) {
    for (const auto& [key, value] : description.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            c.Fail(std::string("unknown key \"") + key + "\" in " + what +
                   DidYouMean(key, std::vector<std::string>(allowed.begin(), allowed.end())));
}

// Sets the parts that are present and leaves the others alone, so an instance that gives just a
// position keeps the template's rotation and scale.
void ApplyTransform(SceneObject& object, const json& description, LoadContext& c) {
    if (!description.contains("transform")) return;
    const json& t = description["transform"];
    c.component = "transform";
    if (!t.is_object()) c.Fail("expected an object with position, rotation, scale");
    CheckKeys(t, {"position", "rotation", "scale"}, c, "a transform");
    Vector3 v;
    Quaternion q;
    if (t.contains("position")) {
        c.field = "position";
        FieldCodec<Vector3>::Read(t["position"], v, c);
        object.transform().SetLocalPosition(v);
    }
    if (t.contains("rotation")) {
        c.field = "rotation";
        FieldCodec<Quaternion>::Read(t["rotation"], q, c);
        object.transform().SetLocalRotation(q);
    }
    if (t.contains("scale")) {
        c.field = "scale";
        FieldCodec<Vector3>::Read(t["scale"], v, c);
        object.transform().SetLocalScale(v);
    }
    // The caller goes on with the same context, and its later errors must not be blamed on the
    // transform.
    c.component.clear();
    c.field.clear();
}

// Runs twice for a template instance: first with the template's description, then with the
// instance's. Absent keys change nothing, so an instance with just "active" keeps the template's
// tag.
void ApplyObjectHeader(SceneObject& object, const json& description, LoadContext& c) {
    if (description.contains("tag")) {
        c.field = "tag";
        if (!description["tag"].is_string()) c.Fail("the tag must be a string");
        object.tag = description["tag"].get<std::string>();
    }
    if (description.contains("active")) {
        if (!description["active"].is_boolean()) c.Fail("\"active\" must be true or false");
        object.SetActive(description["active"].get<bool>());
    }
    c.field.clear();
    ApplyTransform(object, description, c);
}

// A slash is refused because paths use it as separator: an object named "Door/Handle" would read
// as a child "Handle" of "Door". Equal names among siblings are not checked here.
std::string ReadName(const json& description, LoadContext& c) {
    if (!description.is_object()) c.Fail("an object must be a JSON object");
    if (!description.contains("name") || !description["name"].is_string())
        c.Fail("an object needs a \"name\" string");
    std::string name = description["name"].get<std::string>();
    if (name.empty() || name.find('/') != std::string::npos)
        c.Fail("object name \"" + name + "\" must be non-empty and contain no /");
    return name;
}

}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, Registry& registry, TemplateLibrary& templates)
    : scene_(scene), registry_(registry), templates_(templates) {
    scene_.SuspendHooks(true);
}

SceneBuilder::~SceneBuilder() {
    scene_.SuspendHooks(false);
}

// The queue points into `document` and `file`, but ApplyFields empties it before the return, so
// both need to live just for this call.
void SceneBuilder::BuildScene(const json& document, const std::string& file) {
    try {
        BuildContext c(scene_, paths_, registry_, templates_, nullptr);
        c.file = file;
        if (!document.is_object() || !document.contains("objects") ||
            !document["objects"].is_array())
            c.Fail("a scene file needs an \"objects\" array");
        CheckKeys(document, {"objects"}, c, "a scene file");
        for (const json& description : document["objects"])
            CreateTree(description, nullptr, file, nullptr, "", false);
        ApplyFields();
    } catch (...) {
        Discard();
        throw;
    }
}

SceneObject& SceneBuilder::BuildTemplate(const Template& source, Transform* parent) {
    try {
        // Listed before the tree is built, so that an instance of this same template further down
        // is recognised as a cycle.
        expanding_.push_back(source.name);
        SceneObject& root = CreateTree(source.description, parent, source.file, nullptr, "", true);
        expanding_.pop_back();
        ApplyFields();
        // From here on the copy belongs to the scene: a later failure of this builder no longer
        // discards it.
        built_.clear();
        return root;
    } catch (...) {
        Discard();
        throw;
    }
}

// Builds one description and everything below it. `templateRoot` is the object that relative paths
// start from; with `startsTemplate` the caller passes nullptr and the new object takes that role
// for its own components and children.
SceneObject& SceneBuilder::CreateTree(const json& description, Transform* parent,
                                      const std::string& file, SceneObject* templateRoot,
                                      const std::string& parentPath, bool startsTemplate) {
    BuildContext c(scene_, paths_, registry_, templates_, templateRoot);
    c.file = file;
    c.objectPath = parentPath;
    // Tested before this level is counted: the hundredth level sees 99 and passes, the next sees
    // 100 and throws. A template instance takes two levels, one for the entry that names the
    // template and one for the template's root.
    if (templates_.nesting() >= kMaxObjectNesting)
        throw NestedTooDeep(
            fmt::format("{}: objects nest deeper than {} levels (with the "
                        "objects of templates)",
                        c.Where(), kMaxObjectNesting));
    Nested deeper(templates_.nesting());
    // Decided before ReadName, since an instance may leave out the name that an ordinary object
    // must have.
    if (description.is_object() && description.contains("template"))
        return CreateTemplateInstance(description, parent, file, parentPath);
    std::string name = ReadName(description, c);
    c.objectPath = ChildPath(parentPath, name);
    CheckKeys(description, {"name", "tag", "active", "transform", "components", "children"}, c,
              "an object");
    SceneObject& object = scene_.CreateObject(name, parent);
    // `depth_` is above zero just while children are built, so this records top objects, including
    // the root of a template placed at the top.
    if (depth_ == 0) built_.push_back(&object);
    if (startsTemplate) templateRoot = &object;
    ApplyObjectHeader(object, description, c);
    if (description.contains("components")) {
        if (!description["components"].is_array()) c.Fail("\"components\" must be an array");
        CreateComponents(object, description["components"], file, templateRoot, c.objectPath);
    }
    if (description.contains("children")) {
        if (!description["children"].is_array()) c.Fail("\"children\" must be an array");
        // A throw from a child skips the matching decrement; Discard sets the depth back to 0.
        ++depth_;
        for (const json& child : description["children"])
            CreateTree(child, &object.transform(), file, templateRoot, c.objectPath, false);
        --depth_;
    }
    return object;
}

// Expands the named template in place of the entry. The instance can override name, tag, active
// and transform; components and children come from the template alone.
SceneObject& SceneBuilder::CreateTemplateInstance(const json& description, Transform* parent,
                                                  const std::string& file,
                                                  const std::string& parentPath) {
    BuildContext c(scene_, paths_, registry_, templates_, nullptr);
    c.file = file;
    c.objectPath = parentPath;
    c.field = "template";
    if (!description["template"].is_string()) c.Fail("\"template\" must be a template name");
    std::string templateName = description["template"].get<std::string>();
    // Errors name the object the instance would be (its override name, else the template's).
    c.objectPath = ChildPath(
        parentPath, description.contains("name") ? ReadName(description, c) : templateName);
    c.field.clear();
    CheckKeys(description, {"template", "name", "tag", "active", "transform"}, c,
              "a template instance");
    c.field = "template";
    // A template inside its own copy would expand without end.
    if (std::find(expanding_.begin(), expanding_.end(), templateName) != expanding_.end())
        c.Fail("template \"" + templateName + "\" contains itself");
    // The first use of a template builds it in a scratch scene with a builder of its own. If A
    // holds B and B holds A, the check of B expands B, then A, and meets B again in its
    // `expanding_`, which ends the recursion.
    TemplateRef source = c.ResolveTemplate(templateName);
    c.field.clear();
    // Queued fields point into the template's description and file name, so the template must
    // outlive this call, up to ApplyFields.
    keepAlive_.push_back(source);
    expanding_.push_back(templateName);
    SceneObject& object =
        CreateTree(source->description, parent, source->file, nullptr, parentPath, true);
    // Removed once its copy is complete, so the same template may be used again by a sibling; just
    // nesting within itself is an error.
    expanding_.pop_back();
    // Renamed before the field pass, so references by path are read when the object already has
    // its final name.
    if (description.contains("name")) object.name = ReadName(description, c);
    c.objectPath = ChildPath(parentPath, object.name);
    ApplyObjectHeader(object, description, c);
    return object;
}

// Creates the components and sets "enabled" at once; their other keys wait in `pending_` for
// ApplyFields.
void SceneBuilder::CreateComponents(SceneObject& object, const json& list, const std::string& file,
                                    SceneObject* templateRoot, const std::string& objectPath) {
    for (const json& description : list) {
        BuildContext c(scene_, paths_, registry_, templates_, templateRoot);
        c.file = file;
        c.objectPath = objectPath;
        if (!description.is_object() || !description.contains("type") ||
            !description["type"].is_string())
            c.Fail("a component needs a \"type\" name");
        std::string typeName = description["type"].get<std::string>();
        c.component = typeName;
        const TypeInfo* type = registry_.Find(typeName);
        if (!type) c.Fail("unknown component type" + DidYouMean(typeName, registry_.TypeNames()));
        if (!type->create) c.Fail("component type cannot be placed in a scene");
        std::unique_ptr<Component> made = type->create();
        // Taken before the move below empties `made`; the component keeps its address when its
        // ownership passes on.
        Component& component = *made;
        object.AddComponent(std::move(made));
        if (description.contains("enabled")) {
            c.field = "enabled";
            bool enabled = true;
            FieldCodec<bool>::Read(description["enabled"], enabled, c);
            component.SetEnabled(enabled);
        }
        // The description and file are kept by address and must stay alive until ApplyFields,
        // while the path is copied because the caller's string ends with its CreateTree call.
        pending_.push_back({&component, &description, &file, templateRoot, objectPath});
    }
}

void SceneBuilder::ApplyFields() {
    // Fields are set once every object exists, so references can point forward.
    std::vector<PendingFields> pending = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    for (const PendingFields& p : pending) {
        BuildContext c(scene_, paths_, registry_, templates_, p.templateRoot);
        c.file = *p.file;
        c.objectPath = p.objectPath;
        const TypeInfo& type = *p.component->typeInfo();
        c.component = type.name;
        // nlohmann::json keeps keys sorted, so fields are set in alphabetical order, whatever
        // their order in the file.
        for (const auto& [key, value] : p.description->items()) {
            if (key == "type" || key == "enabled") continue;
            c.field = key;
            const FieldInfo* field = type.FindField(key);
            if (!field) c.Fail("unknown field" + DidYouMean(key, type.SceneFieldNames()));
            if (field->kind == FieldKind::State)
                c.Fail("is run-time state, which only the game writes; a scene cannot set it");
            field->read(*p.component, value, c);
        }
        c.field.clear();
        // Checks run after all of this component's fields are set, from its own type up through
        // its bases. Components later in the queue still lack their fields, so a check cannot
        // count on them.
        for (const TypeInfo* t = &type; t; t = t->base)
            if (t->check) t->check(*p.component, c);
    }
}

// Also resets what a throw left half done: `expanding_` and `depth_` miss their closing steps, and
// `pending_` points at components of the discarded objects.
void SceneBuilder::Discard() {
    for (SceneObject* root : built_) scene_.DiscardUnactivated(*root);
    built_.clear();
    pending_.clear();
    expanding_.clear();
    depth_ = 0;
}

}  // namespace engine
