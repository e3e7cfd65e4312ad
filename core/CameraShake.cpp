/*
 * Displaces the object's local position with hash noise around a base position captured on enable.
 * Shake only records the parameters and restarts the clock; Update moves the object each frame and
 * restores the base once the duration has passed. Instance() returns the most recently enabled
 * component until that one is disabled.
 */
#include "core/CameraShake.h"

#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdint>

namespace rb {

void CameraShake::OnEnable() {
    originalPos = GetTransform().LocalPosition();
    instance = this;
}

void CameraShake::OnDisable() {
    // A newer instance may have taken the slot, so only its holder clears it.
    if (instance.Get() == this) instance.Reset();
}

void CameraShake::Shake(float duration, float speed, float magnitude) {
    _duration = duration;
    _speed = speed;
    _magnitude = magnitude;
    _elapsed = 0;
    _shakingInProgrress = true;
}

float CameraShake::clampf(float value, float min, float max) {
    if (min > max) std::swap(min, max);
    return std::clamp(value, min, max);
}

float CameraShake::noise(int x, int y) {
    uint32_t m = static_cast<uint32_t>(x + 57 * y);
    m = m ^ (m << 13);
    // Unsigned arithmetic, so overflow wraps instead of being undefined.
    uint32_t v = (m * (m * m * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
    return 1.0f - static_cast<float>(v) / 1073741824.0f;
}

void CameraShake::Update() {
    if (!_shakingInProgrress) return;
    float r = Random::Range(-1000.0f, 1000.0f);
    _elapsed += Time::DeltaTime();
    // A duration of zero or less counts as finished, so the shake ends on this frame.
    float p = _duration > 0 ? _elapsed / _duration : 1.0f;
    int n = static_cast<int>(r + _speed * p);
    float nx = noise(n, 0), ny = noise(0, n);
    // p 0.5 gives 1, p 0.75 gives 0.5, p 1 gives 0.
    float damper = 1.0f - std::min(std::max(2.0f * p - 1.0f, 0.0f), 1.0f);
    GetTransform().SetLocalPosition({originalPos.x + (2 * nx - 1) * _magnitude * damper,
                                     originalPos.y + (2 * ny - 1) * _magnitude * damper, originalPos.z});
    if (_elapsed >= _duration) {
        _elapsed = 0;
        _shakingInProgrress = false;
        GetTransform().SetLocalPosition(originalPos);
    }
}

} // namespace rb
