/*
 * Gives the 2D physics tests a running engine, an empty scene, short builders for boxes and
 * circles, and a component that writes down the contact notifications it receives. A test builds
 * its colliders, adds ContactLog where it wants to listen, advances time through the runner or
 * through Steps, and then reads the log.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rb::test {

// Records every notification as "Phase:OtherName" and runs an optional action on enter.
class ContactLog : public Component, public ContactHandler2D {
public:
    std::vector<std::string> events;
    // Filled together with events, so equal indices describe the same notification until a test
    // clears one of the two.
    std::vector<Collision2D> collisions;
    std::function<void(const Collision2D&)> onEnter;

    // Compares whole strings, so both phase and name must match: "CollisionEnter:Floor" does not
    // count "TriggerEnter:Floor".
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == event;
        return n;
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Record("CollisionEnter", c, true); }
    void OnCollisionStay2D(const Collision2D& c) override { Record("CollisionStay", c, false); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("CollisionExit", c, false); }
    void OnTriggerEnter2D(const Collision2D& c) override { Record("TriggerEnter", c, true); }
    void OnTriggerStay2D(const Collision2D& c) override { Record("TriggerStay", c, false); }
    void OnTriggerExit2D(const Collision2D& c) override { Record("TriggerExit", c, false); }

private:
    // Turns the notification into text at once, because the other object may be gone by the time a
    // test looks; a handle that no longer resolves becomes <gone>.
    void Record(const std::string& phase, const Collision2D& c, bool enter) {
        Object* other = c.otherObject.Get();
        events.push_back(phase + ":" + (other ? other->Name() : std::string("<gone>")));
        collisions.push_back(c);
        // Must stay last. The action may throw or destroy this component's object, and by now the
        // entry is stored and no member is needed any more.
        if (enter && onEnter) onEnter(c);
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in order, and the scene and physics below
    // need the engine this runner has set up.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Physics");
    Physics2D& physics = Physics2D::Instance();

    Object* Make(const std::string& name, Vec2 position) {
        Object* o = scene->CreateObject(name);
        o->GetTransform().SetPosition({position.x, position.y, 0});
        return o;
    }
    // A box of size at position, with a body of the given type unless static is wanted bare.
    BoxCollider2D* Box(const std::string& name, Vec2 position, Vec2 size, bool withBody = false,
                       RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Object* o = Make(name, position);
        // The body comes before the collider, so the collider finds it on the object when it is
        // added. Without withBody the type is ignored.
        if (withBody) o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    CircleCollider2D* Circle(const std::string& name, Vec2 position, float radius, bool withBody = false) {
        Object* o = Make(name, position);
        if (withBody) o->AddComponent<Rigidbody2D>();
        auto* circle = o->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    // Steps whole fixed physics steps, as the frame loop would.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            physics.Simulate(Time::FixedDeltaTime());
    }
    // As many steps as make up seconds.
    void StepFor(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDeltaTime()))); }
};

} // namespace rb::test
