/*
 * On a pointer release near enough to its partner, it snaps there and sets `merged`; from then on
 * it writes its own position to the partner.
 */
#include "blocks/CanMergeWith.h"

#include "blocks/Touchable3D.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace rb {

void CanMergeWith::Start() { _touchable = GetObject().GetComponent<Touchable3D>(); }

void CanMergeWith::Update() {
    CanMergeWith* partner = mergeWith.Get();
    if (!partner) return;
    Transform& mine = GetTransform();
    Transform& theirs = partner->GetTransform();
    // Both sides must be enabled, and the distance, depth included, must be strictly below
    // mergeRadius.
    if (Input::WasPointerReleasedThisFrame() && IsEnabled() && partner->IsEnabled() &&
        Vec3::Distance(mine.Position(), theirs.Position()) < mergeRadius) {
        merged = true;
        mine.SetPosition(theirs.Position());
    }
    const Touchable3D* touchable = _touchable.Get();
    if (merged && (!touchable || touchable->state == 1)) theirs.SetPosition(mine.Position());
}

} // namespace rb
