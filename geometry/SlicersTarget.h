#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/physics2d/ContactHandler2D.h"

#include <vector>

namespace rb {

class SlicedWord;

// Where the pieces of one word must go: a registered piece that touches it flies in and leaves the
// set. Holds when no piece of its word is left in play (destroyed pieces do not count).
class SlicersTarget : public ObjectWithCompleteState, public ContactHandler2D {
public:
    std::vector<Handle<SlicedWord>> AllSlicesOfWord;

    void AddSlice(SlicedWord* slice);
    void RemoveSlice(SlicedWord* slice);
    bool Contains(const SlicedWord* slice) const;
    bool IsCompleted() const override;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

} // namespace rb
