/*
 * Queues one flight per icon and steps them all in Update, paying a point as each one ends.
 * Launching takes icons from the pool and bends each path by a random amount. Update then advances
 * the clocks, places and scales the icons, gathers the finished flights at the end of the list,
 * lands them and erases them. A flight whose icon was destroyed on the way is no longer drawn but
 * still pays its point.
 */
#include "screens/UIEffects.h"

#include "core/HapticGate.h"
#include "core/ObjectPool.h"
#include "core/SaturatingIncrement.h"
#include "core/UserProgress.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "screens/HUD.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr float kPop = 0.05f;    // the icon grows to 1.2 in this long, then settles to 1
constexpr float kStagger = 0.1f; // between two icons of one call
} // namespace

UIEffects* UIEffects::Instance() {
    // Before Awake has set the handle, the HUD's children are searched instead; without a HUD the
    // result is null.
    if (UIEffects* cached = instance.Get()) return cached;
    HUD* hud = HUD::Instance();
    return hud ? hud->GetObject().GetComponentInChildren<UIEffects>(true) : nullptr;
}

void UIEffects::Awake() { instance = this; }

void UIEffects::OnDestroy() {
    // Another instance may have taken the handle since, so only its present holder clears it.
    if (instance.Get() == this) instance.Reset();
}

Vec2 UIEffects::ControlPoint(Vec2 a, Vec2 b, float r) {
    // For a (0, 0), b (10, 0) and r 200 the unit side is (0, 1) and the result (5, 200). When a =
    // b the side stays zero, which avoids a division by zero.
    Vec2 side{-(b.y - a.y), b.x - a.x};
    const float length = std::sqrt(side.x * side.x + side.y * side.y);
    if (length > 0) side = {side.x / length, side.y / length};
    return {(a.x + b.x) / 2 + r * side.x, (a.y + b.y) / 2 + r * side.y};
}

Vec2 UIEffects::PathPoint(Vec2 a, Vec2 c, Vec2 b, float v) {
    const float u = 1 - v;
    // The end point takes the last two weights together, and the three sum to 1: at v = 0.5 they
    // are 0.125, 0.375 and 0.5.
    const float wa = u * u * u, wc = 3 * u * u * v, wb = 3 * u * v * v + v * v * v;
    return {wa * a.x + wc * c.x + wb * b.x, wa * a.y + wc * c.y + wb * b.y};
}

void UIEffects::ShowNoxelPointsAnimation(const Vec3& start, const Vec3& end, int n, float duration) {
    ObjectPool* pool = noxelPointsPool.Get();
    for (int i = 0; i < n && pool; ++i) {
        Object* icon = pool->GetPooledObject();
        // A skipped icon still uses up its index, so any later ones keep their own delays.
        if (!icon) continue;
        icon->SetActive(true);
        icon->GetTransform().SetLocalScale({0, 0, 0});
        icon->GetTransform().SetPosition(start);
        Flight flight;
        flight.icon = icon;
        flight.a = start.XY();
        flight.b = end.XY();
        flight.c = ControlPoint(flight.a, flight.b, static_cast<float>(Random::Range(200, 500)));
        // Three icons with a duration of 1 s land about 1.0, 1.1 and 1.2 s after the call.
        flight.delay = i * kStagger;
        // A zero or negative duration is raised to kPop, which keeps the divisor of the path share
        // in Update positive.
        flight.duration = std::max(duration, kPop);
        flights.push_back(flight);
    }
}

void UIEffects::Land(const Flight& flight) {
    HapticGate::Haptic(HapticType::LightImpact);
    UserProgress& store = UserProgress::Instance();
    store.SetNoxelPoints(SaturatingIncrement(store.NoxelPoints()));
    if (Object* icon = flight.icon.Get()) icon->SetActive(false);
}

void UIEffects::Update() {
    const float dt = Time::DeltaTime();
    for (Flight& flight : flights) {
        // Time advances before the checks below, so waiting flights count down their delay and
        // flights without an icon still finish.
        flight.elapsed += dt;
        const float t = flight.elapsed - flight.delay;
        Object* icon = flight.icon.Get();
        if (t < 0 || !icon) continue;
        // Capped at 1 so that a long frame cannot carry the icon past its end point.
        const float share = std::min(t / flight.duration, 1.f);
        const Vec2 p = PathPoint(flight.a, flight.c, flight.b, EaseProgress(Ease::CocosEaseIn, share));
        icon->GetTransform().SetPosition({p.x, p.y, 0});
        const float scale = t < kPop
                                ? Evaluate(Ease::CocosEaseIn, 0, 1.2f, t / kPop)
                                : Evaluate(Ease::CocosEaseIn, 1.2f, 1, (t - kPop) / (flight.duration - kPop));
        icon->GetTransform().SetLocalScale({scale, scale, 1});
    }
    // The stable partition keeps launch order both among the flights still in the air and among
    // those about to land. Land reads the finished ones, so they are erased only afterwards.
    auto landed = std::stable_partition(flights.begin(), flights.end(),
                                        [](const Flight& f) { return f.elapsed - f.delay < f.duration; });
    for (auto it = landed; it != flights.end(); ++it)
        Land(*it);
    flights.erase(landed, flights.end());
}

} // namespace rb
