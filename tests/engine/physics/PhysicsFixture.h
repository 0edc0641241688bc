/*
 * Supports physics tests with components that log the contact hooks they receive, builders for
 * JSON scenes, and a fixture that ties the two together. A test assembles a scene from the
 * builders and gives an object a ContactRecorder through Recording; each hook call on it then
 * appends to process-wide logs, which the test reads through helpers such as CountOf and LinesOf.
 * The logs outlive any one scene, so the fixture empties them before a test runs.
 */
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"
#include "support/SceneFixture.h"
#include "support/SceneObjects.h"

namespace physics_test {

using json = nlohmann::json;
using engine::Vector3;
using testing_support::Vec;

// Every physics hook call of every ContactRecorder, as "<object>.<Hook>(<other object>)".
inline std::vector<std::string>& ContactLog() {
    // A local static in an inline function is a single object across all translation units that
    // include this header.
    static std::vector<std::string> log;
    return log;
}

// Keeps the whole Collision beside the names, for checks on details that the text lines of
// ContactLog leave out.
struct CollisionRecord {
    std::string receiver;
    std::string hook;
    engine::Collision collision;
};

// Only the three OnCollision hooks add records here; trigger hooks leave just a line in
// ContactLog.
inline std::vector<CollisionRecord>& CollisionLog() {
    static std::vector<CollisionRecord> log;
    return log;
}

// The records of one hook, e.g. "OnCollisionEnter".
inline std::vector<CollisionRecord> CollisionsOf(const std::string& hook) {
    std::vector<CollisionRecord> found;
    for (const CollisionRecord& record : CollisionLog())
        if (record.hook == hook) found.push_back(record);
    return found;
}

class ContactRecorder : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { Note("OnTriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("OnTriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("OnTriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Note("OnCollisionEnter", collision);
    }
    void OnCollisionStay(const engine::Collision& collision) override {
        Note("OnCollisionStay", collision);
    }
    void OnCollisionExit(const engine::Collision& collision) override {
        Note("OnCollisionExit", collision);
    }

private:
    // The receiver comes first: when A and B both record and both get the hook, the log holds
    // "A.OnTriggerEnter(B)" and "B.OnTriggerEnter(A)".
    void Note(const std::string& hook, const engine::Collider& other) {
        ContactLog().push_back(gameObject().name + "." + hook + "(" + other.gameObject().name +
                               ")");
    }
    void Note(const std::string& hook, const engine::Collision& collision) {
        ContactLog().push_back(gameObject().name + "." + hook + "(" + collision.gameObject->name +
                               ")");
        CollisionLog().push_back({gameObject().name, hook, collision});
    }
};

// Puts a failing hook into a scene; the exception leaves OnTriggerEnter and reaches whatever
// called the hook.
class ThrowOnTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override {
        throw std::runtime_error("trigger hook failed");
    }
};

inline int CountOf(const std::string& line) {
    int n = 0;
    for (const std::string& l : ContactLog()) n += l == line;
    return n;
}

inline std::vector<std::string> LinesOf(const std::string& receiver) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the line, and the added
    // dot keeps "Ball" from also matching "Ball2.OnTriggerEnter(...)".
    for (const std::string& l : ContactLog())
        if (l.rfind(receiver + ".", 0) == 0) out.push_back(l);
    return out;
}

template <class... S>
std::vector<std::string> Lines(const S&... lines) {
    return {std::string(lines)...};
}

template <class... S>
std::vector<std::string> Sorted(const S&... lines) {
    std::vector<std::string> v{std::string(lines)...};
    std::sort(v.begin(), v.end());
    return v;
}

// A vector fits the template above equally well, and the non-template overload wins that tie. The
// argument is a copy, so the caller's order stays.
inline std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

inline json Node(const std::string& name, const Vector3& position, json components,
                 json children = json::array()) {
    return {{"name", name},
            {"transform", {{"position", Vec(position)}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

inline json Box(const Vector3& size = {1, 1, 1}, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"size", Vec(size)}, {"isTrigger", trigger}};
}

inline json Sphere(float radius = 0.5f, bool trigger = false) {
    return {{"type", "SphereCollider"}, {"radius", radius}, {"isTrigger", trigger}};
}

// The given fields are laid over the type, so a "type" key among them would replace "Rigidbody".
inline json Body(json fields = json::object()) {
    json body = {{"type", "Rigidbody"}};
    for (auto& [key, value] : fields.items()) body[key] = value;
    return body;
}

// The name must match the one PhysicsFixture registers for ContactRecorder.
inline json Recording() {
    return {{"type", "ContactRecorder"}};
}

inline json SceneOf(json objects) {
    return {{"objects", std::move(objects)}};
}

class PhysicsFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        ContactLog().clear();
        CollisionLog().clear();
    }
    void RegisterTypes(engine::Registry& registry) override {
        // Keeps the base fixture's types available beside the two added here.
        SceneFixture::RegisterTypes(registry);
        registry.Register<ContactRecorder>("ContactRecorder");
        registry.Register<ThrowOnTrigger>("ThrowOnTrigger");
    }

    engine::Physics& physics() { return engine().physics; }
    engine::Rigidbody& BodyAt(const std::string& path) { return Get<engine::Rigidbody>(path); }
};

}  // namespace physics_test
