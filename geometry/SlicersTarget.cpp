/*
 * Tracks the pieces of a word by handle and draws in those that touch the target. Pieces add and
 * remove themselves as they are enabled and disabled; a collision disables the piece, which takes
 * it out of the set, and starts its flight. Completion is read from the set on request.
 */
#include "geometry/SlicersTarget.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/slicing/Slicable2D.h"
#include "engine/tween/ObjectTweens.h"
#include "geometry/SlicedWord.h"

#include <algorithm>

namespace rb {

namespace {
constexpr float kFlyInSeconds = 1;
}

void SlicersTarget::AddSlice(SlicedWord* slice) {
    if (slice && !Contains(slice)) AllSlicesOfWord.push_back(slice);
}

void SlicersTarget::RemoveSlice(SlicedWord* slice) {
    const Handle<SlicedWord> key(slice);
    // Handles whose piece no longer exists are dropped in the same pass.
    std::erase_if(AllSlicesOfWord, [&](const Handle<SlicedWord>& h) { return h == key || !h.Get(); });
}

bool SlicersTarget::Contains(const SlicedWord* slice) const {
    const Handle<SlicedWord> key(const_cast<SlicedWord*>(slice));
    return slice && std::find(AllSlicesOfWord.begin(), AllSlicesOfWord.end(), key) != AllSlicesOfWord.end();
}

bool SlicersTarget::IsCompleted() const {
    // An empty set counts as completed, and so does one whose last piece is still flying in.
    return std::none_of(AllSlicesOfWord.begin(), AllSlicesOfWord.end(), [](const Handle<SlicedWord>& h) {
        const SlicedWord* word = h.Get();
        return word && !word->IsBeingDestroyed();
    });
}

void SlicersTarget::OnCollisionEnter2D(const Collision2D& collision) {
    Object* piece = collision.otherObject.Get();
    if (!piece) return;
    auto* slicable = piece->GetComponent<Slicable2D>();
    auto* word = piece->GetComponent<SlicedWord>();
    if (!slicable || !word || !Contains(word)) return;
    // Simulation stops before the tweens start, so physics does not compete with them for the
    // piece's position.
    if (auto* body = piece->GetComponent<Rigidbody2D>()) body->SetSimulated(false);
    slicable->SetEnabled(false);
    // Disabling the word runs its OnDisable, which calls RemoveSlice; a later contact then fails
    // the Contains test above.
    word->SetEnabled(false);
    const Vec3 to = GetTransform().Position();
    // The piece keeps its own z, so its depth does not change during the flight.
    MoveTo(*piece, {to.x, to.y, piece->GetTransform().Position().z}, kFlyInSeconds);
    RotateTo(*piece, GetTransform().EulerAngles(), kFlyInSeconds);
}

} // namespace rb
