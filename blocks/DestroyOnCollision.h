#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/physics2d/ContactHandler2D.h"
#include "engine/scene/EventList.h"

#include <string>
#include <vector>

namespace rb {

class Collider2D;

// Vanishes with explosions at the first contact that passes its filters; completed while its
// object is inactive.
class DestroyOnCollision : public ObjectWithCompleteState, public ContactHandler2D {
public:
    EventList OnDestroy;
    std::vector<Handle<Collider2D>> except;
    std::string exceptLayer;
    std::vector<Handle<Collider2D>> only; // when not empty, only these count
    std::string onlyLayer;
    bool destroyOnTriggerCollision = true;
    bool DisableOnComplete = false; // stop reacting once the win animation starts

    // Whether a contact with this collider on this layer passes the filters.
    bool Counts(const Handle<Collider2D>& other, int otherLayer) const;
    bool IsCompleted() const override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(const Collision2D& trigger) override;

private:
    void Vanish(const Vec3& firstExplosion);

    int _exeptLayer = -1;
    int _onlyLayer = -1;
    Subscription levelCompleted;
};

} // namespace rb
