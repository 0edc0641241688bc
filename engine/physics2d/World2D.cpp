/*
 * Mirrors a scene's 2D components into a Box2D world, steps it and copies moving bodies back. Each
 * step raises a generation number, then syncs bodies, colliders and joints in that order, stamping
 * the entries it meets; those left with an old stamp are destroyed. Entries remember the values
 * last exchanged with Box2D, so a difference means that code changed something and it has to be
 * pushed in. Masses are set last because they depend on the fixtures.
 */
#include "engine/physics2d/World2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine::physics2d_detail {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Without colliders a body turns like a disc 1 across.
constexpr float kBareRadius = 0.5f;
// Keeps a zero or negative mass positive; Box2D would take such a body as 1 kg.
constexpr float kLeastMass = 1e-4f;
constexpr float kGravity = -9.81f;

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType TypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The turn about z of a transform in the x-y plane, radians.
float AngleOf(const Transform& t) {
    Vector3 right = t.right();
    return std::atan2(right.y, right.x);
}

Vector2 PlanarPosition(const Transform& t) {
    Vector3 p = t.position();
    return {p.x, p.y};
}

Vector2 PlanarScale(const Transform& t) {
    // The sign is dropped: a scale of -2 acts as 2, for sizes and offsets alike.
    Vector3 s = glm::abs(t.lossyScale());
    return {s.x, s.y};
}

void SetPose(b2Body& body, const Transform& t) {
    body.SetTransform(ToB2(PlanarPosition(t)), AngleOf(t));
    // SetTransform does not wake a sleeping body, which could then hang in its new place.
    body.SetAwake(true);
}

}  // namespace

World2D::World2D(Scene& scene) : scene_(scene), world_(b2Vec2(0, kGravity)) {}

void World2D::Step(float deltaTime) {
    Sync();
    world_.Step(deltaTime, kVelocityIterations, kPositionIterations);
    WriteBack();
}

// Finds or makes the component's entry and stamps it as seen. The keys are bare addresses, which
// can be reused, so the ref decides whether an entry still belongs to this component.
template <class Entry, class C>
Entry& World2D::EntryFor(std::unordered_map<const C*, Entry>& entries, C& component) {
    auto it = entries.find(&component);
    // A new component at the address of one that is gone.
    if (it != entries.end() && it->second.ref.Get() != &component) {
        Destroy(it->second);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        it = entries.emplace(&component, Entry{}).first;
        it->second.ref = &component;
    }
    it->second.seen = generation_;
    return it->second;
}

void World2D::Sync() {
    // Makes every existing entry count as unseen at once, without a walk over the maps.
    ++generation_;
    // Bodies first: colliders and joints ask which bodies take part.
    for (Rigidbody2D* rigidbody : scene_.EnabledComponents<Rigidbody2D>())
        SyncBody(EntryFor(bodies_, *rigidbody));
    for (Collider2D* collider : scene_.EnabledComponents<Collider2D>())
        SyncCollider(EntryFor(colliders_, *collider));
    for (HingeJoint2D* joint : scene_.EnabledComponents<HingeJoint2D>())
        SyncJoint(EntryFor(joints_, *joint));
    // What left goes in this order: joints and fixtures before the bodies they hang on.
    DropUnseen(joints_);
    DropUnseen(colliders_);
    DropUnseen(bodies_);
    SetMasses();
}

template <class Entries>
void World2D::DropUnseen(Entries& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.seen == generation_) {
            ++it;
            continue;
        }
        // The component may be gone by now, so Destroy works from the entry's Box2D pointers and
        // does not read its ref. It must run before the erase, which loses those pointers.
        Destroy(it->second);
        it = entries.erase(it);
    }
}

void World2D::SyncBody(BodyEntry& entry) {
    Rigidbody2D& rigidbody = *entry.ref;
    const Transform& t = rigidbody.transform();
    if (!entry.body) {
        b2BodyDef def;
        def.type = TypeOf(rigidbody.bodyType);
        def.position = ToB2(PlanarPosition(t));
        def.angle = AngleOf(t);
        def.linearVelocity = ToB2(rigidbody.velocity);
        def.angularVelocity = rigidbody.angularVelocity;
        def.gravityScale = rigidbody.gravityScale;
        entry.body = world_.CreateBody(&def);
        // These values went in with the definition; recording them keeps the next pass from
        // pushing them again.
        entry.writtenVersion = t.version();
        entry.writtenVelocity = rigidbody.velocity;
        entry.writtenAngularVelocity = rigidbody.angularVelocity;
        return;
    }
    b2Body& body = *entry.body;
    if (body.GetType() != TypeOf(rigidbody.bodyType)) {
        body.SetType(TypeOf(rigidbody.bodyType));
        // Box2D recomputes the mass data on a type change, so the component's mass has to be set
        // again.
        entry.massDirty = true;
    }
    body.SetGravityScale(rigidbody.gravityScale);
    // WriteBack records the version its own writes lead to, so a different one means the transform
    // was changed elsewhere.
    if (t.version() != entry.writtenVersion) {
        SetPose(body, t);
        entry.writtenVersion = t.version();
    }
    // Compared with the last exchanged value, so an untouched velocity is not set again; doing
    // that each step would keep a resting body awake.
    if (rigidbody.velocity != entry.writtenVelocity) {
        body.SetLinearVelocity(ToB2(rigidbody.velocity));
        body.SetAwake(true);
        entry.writtenVelocity = rigidbody.velocity;
    }
    if (rigidbody.angularVelocity != entry.writtenAngularVelocity) {
        body.SetAngularVelocity(rigidbody.angularVelocity);
        body.SetAwake(true);
        entry.writtenAngularVelocity = rigidbody.angularVelocity;
    }
}

World2D::BodyEntry* World2D::LiveEntry(const Rigidbody2D* rigidbody) {
    if (!rigidbody) return nullptr;
    auto it = bodies_.find(rigidbody);
    // An entry with an old stamp stays in the map until DropUnseen, but its body is about to go
    // and must not get new fixtures or joints.
    if (it == bodies_.end() || it->second.seen != generation_) return nullptr;
    return &it->second;
}

b2Body* World2D::LiveBody(const Rigidbody2D* rigidbody) {
    BodyEntry* entry = LiveEntry(rigidbody);
    return entry ? entry->body : nullptr;
}

void World2D::SyncCollider(ColliderEntry& entry) {
    Collider2D& collider = *entry.ref;
    const Transform& t = collider.transform();
    BodyEntry* owner = LiveEntry(collider.GetComponent<Rigidbody2D>());
    b2Body* body = owner ? owner->body : nullptr;
    // Without a live Rigidbody2D the collider gets a static body of its own, which is moved only
    // when the transform's version changes.
    if (!body) {
        if (!entry.ownStatic) {
            b2BodyDef def;
            def.type = b2_staticBody;
            entry.ownStatic = world_.CreateBody(&def);
            SetPose(*entry.ownStatic, t);
            entry.writtenVersion = t.version();
        }
        body = entry.ownStatic;
        if (t.version() != entry.writtenVersion) {
            SetPose(*body, t);
            entry.writtenVersion = t.version();
        }
    } else if (entry.ownStatic) {
        // The collider now has a live Rigidbody2D. Its fixture goes first, since destroying the
        // body would free it and leave the entry's pointer dangling.
        DestroyFixture(entry);
        world_.DestroyBody(entry.ownStatic);
        entry.ownStatic = nullptr;
    }
    ColliderShape2D shape = collider.shape();
    Vector2 scale = PlanarScale(t);
    // Rebuilding a fixture throws away its contacts, so it is done only when the body, shape,
    // offset or scale differs.
    if (entry.fixture && entry.on == body && entry.shape == shape &&
        entry.offset == collider.offset && entry.scale == scale)
        return;
    DestroyFixture(entry);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    // On a dynamic body the density only sets how shapes weigh against each other; SetMasses
    // scales the total to the component's mass.
    def.density = 1;
    def.friction = kFriction;
    Vector2 center = collider.offset * scale;
    if (shape.kind == ColliderShape2D::Kind::Box) {
        // A size of 1 at scale 3 gives a half extent of 1.5. The lower bound keeps a zero size
        // from making a degenerate polygon.
        Vector2 half = glm::max(shape.size * scale * 0.5f, Vector2(b2_linearSlop));
        box.SetAsBox(half.x, half.y, ToB2(center), 0);
        def.shape = &box;
    } else {
        circle.m_p = ToB2(center);
        circle.m_radius = std::max(shape.radius * std::max(scale.x, scale.y), b2_linearSlop);
        def.shape = &circle;
    }
    entry.fixture = body->CreateFixture(&def);
    entry.on = body;
    entry.shape = shape;
    entry.offset = collider.offset;
    entry.scale = scale;
    // Adding a fixture makes Box2D recompute the mass from densities, overwriting what SetMasses
    // had set.
    if (owner) owner->massDirty = true;
}

void World2D::SyncJoint(JointEntry& entry) {
    HingeJoint2D& joint = *entry.ref;
    b2Body* a = LiveBody(joint.GetComponent<Rigidbody2D>());
    b2Body* b = LiveBody(joint.connectedBody.Get());
    // While both ends stay the same the joint is kept, so a later change of `anchor` does not move
    // the pivot.
    if (entry.joint && a == entry.a && b == entry.b) return;
    Destroy(entry);
    // Box2D asserts that the two bodies differ. With an end missing the entry stays empty, and
    // each later pass tries again.
    if (!a || !b || a == b) return;
    Vector3 pivot = joint.transform().TransformPoint({joint.anchor.x, joint.anchor.y, 0});
    b2RevoluteJointDef def;
    def.Initialize(a, b, b2Vec2(pivot.x, pivot.y));
    entry.joint = world_.CreateJoint(&def);
    entry.a = a;
    entry.b = b;
}

// A body's mass is its Rigidbody2D's, spread as its colliders' shapes spread it.
void World2D::SetMasses() {
    for (auto& [rigidbody, entry] : bodies_) {
        float mass = std::max(entry.ref->mass, kLeastMass);
        if (!entry.massDirty && mass == entry.mass) continue;
        entry.massDirty = false;
        entry.mass = mass;
        b2Body& body = *entry.body;
        // Only dynamic bodies have mass in Box2D. One that turns dynamic later is marked dirty by
        // SyncBody and gets its mass then.
        if (body.GetType() != b2_dynamicBody) continue;
        // Starts again from the fixtures at density 1, so the scaling below does not build on an
        // earlier result.
        body.ResetMassData();
        b2MassData data;
        body.GetMassData(&data);
        if (body.GetFixtureList() && data.mass > 0) {
            // A 1 by 2 box weighs 2 at density 1; for a mass of 6 its inertia is tripled.
            data.I *= mass / data.mass;
        } else {
            data.center = b2Vec2(0, 0);
            // The inertia of a solid disc, half of mass times radius squared: a mass of 2 gives
            // 0.25.
            data.I = 0.5f * mass * kBareRadius * kBareRadius;
        }
        data.mass = mass;
        body.SetMassData(&data);
    }
}

void World2D::WriteBack() {
    for (auto& [rigidbody, entry] : bodies_) {
        b2Body& body = *entry.body;
        if (body.GetType() != b2_dynamicBody || !body.IsAwake()) continue;
        Rigidbody2D& component = *entry.ref;
        Transform& t = component.transform();
        b2Vec2 p = body.GetPosition();
        t.SetPosition({p.x, p.y, t.position().z});
        // Box2D's angle is in radians, hence the conversion. The rotation is built from z alone,
        // so a tilt about x or y is not kept.
        t.SetRotation(QuaternionFromEuler({0, 0, glm::degrees(body.GetAngle())}));
        component.velocity = FromB2(body.GetLinearVelocity());
        component.angularVelocity = body.GetAngularVelocity();
        // Read after the setters above; an older version would make the next pass take this pose
        // for a change made by code.
        entry.writtenVersion = t.version();
        entry.writtenVelocity = component.velocity;
        entry.writtenAngularVelocity = component.angularVelocity;
    }
}

void World2D::Destroy(JointEntry& entry) {
    if (entry.joint) world_.DestroyJoint(entry.joint);
    entry.joint = nullptr;
    entry.a = entry.b = nullptr;
}

void World2D::DestroyFixture(ColliderEntry& entry) {
    if (entry.fixture) entry.on->DestroyFixture(entry.fixture);
    entry.fixture = nullptr;
    entry.on = nullptr;
}

void World2D::Destroy(ColliderEntry& entry) {
    DestroyFixture(entry);
    if (entry.ownStatic) world_.DestroyBody(entry.ownStatic);
    entry.ownStatic = nullptr;
}

// Box2D frees the body's fixtures and joints with it; the entries that held them let go.
void World2D::Destroy(BodyEntry& entry) {
    if (!entry.body) return;
    // Entries are emptied, not erased. When EntryFor calls this during the body pass, the collider
    // and joint passes that follow refill those whose components are still enabled.
    for (auto& [joint, j] : joints_)
        if (j.a == entry.body || j.b == entry.body) Destroy(j);
    for (auto& [collider, c] : colliders_)
        if (c.on == entry.body) DestroyFixture(c);
    world_.DestroyBody(entry.body);
    entry.body = nullptr;
}

}  // namespace engine::physics2d_detail
