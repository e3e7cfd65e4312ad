/*
 * Moves the object by time share: StartMove waits out the delay and starts Move, which adds up
 * frame time, turns it into a share of the duration, eases it and looks up the curve point. The
 * event is raised once the time passes the duration.
 */
#include "physics/helpers/CurveMovement.h"

#include "engine/anim/BezierSpline.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/ObjectTweens.h"

#include <algorithm>

namespace rb {

namespace {
// Past this share the object sits on the end itself, so rounding never leaves it short.
constexpr float kEndShare = 0.99f;
} // namespace

void CurveMovement::StartMove(float delay) {
    if (TrailRenderer* trail = GetComponent<TrailRenderer>()) trail->Clear();
    DelayedCallFor(*this, delay, [this] {
        GetObject().SetActive(true);
        StartRoutine(Move());
    });
}

Routine CurveMovement::Move() {
    float time = Time::DeltaTime();
    while (time <= duration) {
        // With a duration of 2, a time of 0.5 gives a share of 0.25.
        float share = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
        if (!t.IsEmpty()) share = t.Evaluate(share);
        if (const BezierSpline* path = curve.Get()) {
            Vec3 p = path->GetPointAt(share > kEndShare ? 1.0f : share);
            // The curve sets x and y only; the object keeps its own z.
            Vec3 here = GetTransform().Position();
            GetTransform().SetPosition({p.x, p.y, here.z});
        }
        co_await NextFrame();
        time += Time::DeltaTime();
    }
    onMoveComplete.Invoke();
}

} // namespace rb
