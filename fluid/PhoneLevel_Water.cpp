/*
 * Polls the child water lines gathered at start and, once the share that has started reaches the
 * goal, fades the front water and slides the object down. The started flag makes this happen once.
 */
#include "fluid/PhoneLevel_Water.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ObjectTweens.h"
#include "fluid/WaterLine.h"

#include <cmath>

namespace rb {

namespace {
constexpr float kFadeTime = 0.25f;
constexpr float kDropDistance = 1000;
constexpr float kDropTime = 1;
} // namespace

void PhoneLevel_Water::Start() {
    _lines.clear();
    for (WaterLine* line : GetObject().GetComponentsInChildren<WaterLine>())
        _lines.push_back(line);
}

int PhoneLevel_Water::StartedPercent() const {
    if (_lines.empty()) return 0; // nothing can flow, so nothing is reached
    int started = 0;
    // A line destroyed since the start still counts in the total but not as started. Two of three
    // lines give 66.67, rounded to 67.
    for (const Handle<WaterLine>& line : _lines)
        started += line && line->started;
    return int(std::nearbyint(100.f * float(started) / float(_lines.size())));
}

void PhoneLevel_Water::Update() {
    if (_started || StartedPercent() < completePercent) return;
    _started = _completed = true;
    if (SpriteRenderer* front = frontWater.Get()) {
        // The tween may outlast the sprite, so it holds a handle and looks the sprite up on each
        // step.
        Handle<SpriteRenderer> target = front;
        Color from = front->color, to{from.r, from.g, from.b, 0};
        ValueFor(*this, from, to, kFadeTime).OnUpdate([target](Color c, float) {
            if (SpriteRenderer* s = target.Get()) s->color = c;
        });
    }
    Vec3 at = GetTransform().Position();
    MoveTo(GetObject(), at - Vec3{0, kDropDistance, 0}, kDropTime)
        .SetEase(Ease::InSine)
        .OnComplete([self = Handle<PhoneLevel_Water>(this)] {
            if (self) self->_completed = true;
        });
}

} // namespace rb
