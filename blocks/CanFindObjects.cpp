/*
 * Each working finder adds its overlap to every unfound target in Update, and the finder whose
 * share reaches the threshold marks the target found. LateUpdate then clears the sums, so they
 * must not be read after it.
 */
#include "blocks/CanFindObjects.h"

#include "blocks/CanBeFound.h"
#include "blocks/EasyMode.h"
#include "core/QVLExtension.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace rb {

namespace {
constexpr float kStillDistance = 0.01f;
constexpr float kEasyTolerance = 0.7f;
} // namespace

void CanFindObjects::Start() {
    // Easy mode only lowers the share: 0.9 becomes 0.7, while 0.5 stays.
    if (EasyMode::IsOn()) tolerance = std::min(tolerance, kEasyTolerance);
    r = GetObject().GetComponent<Renderer>();
    _prevPos = GetTransform().Position();
}

bool CanFindObjects::IsWorking() const {
    if (OnlyWhenNoTouch && Input::IsPointerHeld()) return false;
    return !OnlyWhenNoMove || Vec3::Distance(GetTransform().Position(), _prevPos) <= kStillDistance;
}

void CanFindObjects::Update() {
    const Renderer* renderer = r.Get();
    if (renderer && IsWorking()) {
        Bounds mine = renderer->GetBounds();
        // By index: a found target's listeners may enable or disable targets.
        for (size_t i = 0; i < CanBeFound::AllKnown().size(); ++i) {
            CanBeFound* target = CanBeFound::AllKnown()[i].Get();
            if (!target || target->IsCompleted()) continue;
            Bounds bounds = target->FindBounds();
            float area = bounds.Size().x * bounds.Size().y;
            target->overlapArea += QVLExtension::OverlappingArea(mine, bounds);
            // For an area of 100 and tolerances 0.9 and 1, 90 is needed: finders covering 50 and
            // 45 succeed together. The checks above zero keep flat or untouched targets from
            // passing when the threshold is 0.
            if (area > 0 && target->overlapArea > 0 &&
                target->overlapArea >= area * tolerance * target->Tolerance)
                target->Found();
        }
    }
    _prevPos = GetTransform().Position();
}

void CanFindObjects::LateUpdate() {
    for (const Handle<CanBeFound>& handle : CanBeFound::AllKnown())
        if (CanBeFound* target = handle.Get()) target->overlapArea = 0;
}

} // namespace rb
