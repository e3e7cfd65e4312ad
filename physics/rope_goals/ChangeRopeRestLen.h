#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"

namespace rb {

class Object;
class Rope2D;

// Shortens (or lengthens) a rope as two objects move apart or together; complete once the
// rope's factor is down to its minimum, and left alone from then on.
class ChangeRopeRestLen : public ObjectWithCompleteState {
public:
    Handle<Rope2D> rope;
    Handle<Object> a, b;
    float minRestLen = 0.1f;
    float maxRestLen = 1;
    bool inverse = false;

    bool IsCompleted() const override;

    void Start() override;
    void Update() override;

private:
    float _restLen = 0;
};

} // namespace rb
