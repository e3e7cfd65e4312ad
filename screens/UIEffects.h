#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class ObjectPool;

// The flyer of point icons under the HUD: icons leave one after another along curved paths, and
// each one that lands adds a point and a light haptic. The flights are stepped here rather than by
// tweens, so a level load (which cancels every tween) never drops a point or strands an icon.
class UIEffects : public Component {
public:
    Handle<ObjectPool> noxelPointsPool;

    static UIEffects* Instance();

    // Flies up to n icons from start to end over `duration` seconds each, leaving 0.1 s apart; an
    // exhausted pool drops the icons (and points) it cannot supply.
    void ShowNoxelPointsAnimation(const Vec3& start, const Vec3& end, int n, float duration);
    int FlightsInAir() const { return static_cast<int>(flights.size()); }

    // The control point of a path: its middle pushed r units along the left-hand perpendicular
    // (none when a = b).
    static Vec2 ControlPoint(Vec2 a, Vec2 b, float r);
    // The cubic Bezier with control points a, c, b, b at v.
    static Vec2 PathPoint(Vec2 a, Vec2 c, Vec2 b, float v);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Flight {
        Handle<Object> icon;
        Vec2 a, b, c;
        float delay = 0;
        float duration = 1;
        float elapsed = 0;
    };
    // Pays the point and gives the icon back.
    static void Land(const Flight& flight);

    std::vector<Flight> flights;
    static inline Handle<UIEffects> instance;
};

} // namespace rb
