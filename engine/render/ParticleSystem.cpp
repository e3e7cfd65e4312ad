/*
 * Emits, moves and draws particles as textured quads. Update passes the frame time to Simulate,
 * which ages and moves the living particles, removes the expired ones and then emits new ones from
 * the bursts and the steady rate. Particles are stored in world or local space according to
 * simulationSpace: Emit applies the object's transform at birth for world space, while Draw and
 * GetBounds apply it later for local space. Play, Stop and Clear only change the state that
 * Simulate works on.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rb {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Evenly spaced keys from t = 0 to t = 1.
template <class T> T Evaluate(const std::vector<T>& keys, float t, const T& none) {
    if (keys.empty()) return none;
    if (keys.size() == 1) return keys[0];
    const float x = std::clamp(t, 0.0f, 1.0f) * float(keys.size() - 1);
    // The cap keeps keys[i + 1] in range at the end. With three keys, t = 0.25 gives x = 0.5,
    // halfway between the first two; t = 1 gives x = 2, i = 1 and f = 1, exactly the last key.
    const size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
    const float f = x - float(i);
    return keys[i] + (keys[i + 1] - keys[i]) * f;
}
} // namespace

template <class Fn> void ParticleSystem::ForEachSystem(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // Playing again while emitting does not restart the cycle. Particles still alive from an
        // earlier run are kept.
        if (s.emitting) return;
        s.emitting = true;
        s.elapsed = 0;
        s.emitDebt = 0;
        s.nextBurst = 0;
        // Simulate walks the bursts with a single index, so they must be in order of time. Bursts
        // added out of order while playing stay so until the next start.
        std::stable_sort(s.bursts.begin(), s.bursts.end(),
                         [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    });
}

// Only emission ends. Living particles go on until they expire, and IsPlaying stays true until
// then.
void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles.clear(); });
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    if (emitting || !particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* s : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        if (s->emitting || !s->particles.empty()) return true;
    return false;
}

void ParticleSystem::Awake() {
    const int seed = randomSeed != 0 ? randomSeed : Random::Range(1, INT_MAX);
    random = LocalRandom(static_cast<uint32_t>(seed));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

float ParticleSystem::Pick(Vec2 range) {
    return random.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// Sizes and speeds take one factor, the x scale, whatever y and z are. The absolute value keeps a
// mirrored object from making them negative.
float ParticleSystem::WorldScale() const { return std::abs(GetTransform().LossyScale().x); }

void ParticleSystem::Emit(int count) {
    const bool world = simulationSpace == ParticleSpace::World;
    const float scale = world ? WorldScale() : 1.0f;
    const Vec3 origin = world ? GetTransform().Position() : Vec3{};
    const Quat turn = world ? GetTransform().Rotation() : Quat::Identity();
    // At maxParticles the rest of the count is dropped, not kept for later.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
        // The order of the random draws in this loop decides what a given seed produces, so moving
        // one changes the effects of fixed seeds.
        const float angle = (shapeDirection + Pick({-shapeArc * 0.5f, shapeArc * 0.5f})) * kDegrees;
        const Vec3 direction = turn * Vec3{std::cos(angle), std::sin(angle), 0};
        // The square root spreads particles evenly over the area: a quarter of the disc lies
        // within half the radius, and a random value of 0.25 gives just that half. Without it they
        // would crowd the centre.
        const float radius = shapeRadius * std::sqrt(random.Value()) * scale;
        Particle p;
        p.position = origin + direction * radius;
        p.velocity = direction * (Pick(startSpeed) * scale);
        // The minimum keeps the division by lifetime in Draw away from zero.
        p.lifetime = std::max(Pick(startLifetime), 1e-3f);
        p.size = Pick(startSize) * scale;
        p.rotation = Pick(startRotation);
        p.spin = Pick(angularVelocity);
        p.color = startColor;
        if (!randomColors.empty())
            p.color =
                p.color *
                randomColors[static_cast<size_t>(random.Range(0, static_cast<int>(randomColors.size())))];
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const float fall = gravity * (simulationSpace == ParticleSpace::World ? WorldScale() : 1.0f) * dt;
    // Clamped so that strong drag or a long frame stops a particle instead of reversing it. Drag 2
    // over 0.1 s keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= fall;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // A duration of zero would give steps of zero length, and the loop below would never end.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // A long frame is split at the ends of cycles. With a cycle of 1, elapsed 0.8 and dt 0.5, the
    // steps are 0.2 and then 0.3 in the next cycle. New particles start at age 0, since the living
    // ones were moved before this loop.
    while (emitting && remaining > 0) {
        const float step = std::min(remaining, cycle - elapsed);
        const float end = elapsed + step;
        while (nextBurst < bursts.size() && bursts[nextBurst].time <= end)
            Emit(bursts[nextBurst++].count);
        // The fraction is carried over, so low rates still emit: 2.5 due emits 2 and leaves 0.5
        // for the next step.
        emitDebt += rateOverTime * step;
        const int due = static_cast<int>(emitDebt);
        emitDebt -= float(due);
        Emit(due);
        elapsed = end;
        remaining -= step;
        if (elapsed >= cycle) {
            elapsed = 0;
            // A burst timed after the end of the cycle is never reached, because the index starts
            // over here.
            nextBurst = 0;
            if (!looping) emitting = false;
        }
    }
}

Bounds ParticleSystem::GetBounds() const {
    const bool world = simulationSpace == ParticleSpace::World;
    if (particles.empty()) return {GetTransform().Position(), {}};
    const Mat4 toWorld = world ? Mat4::Identity() : GetTransform().LocalToWorldMatrix();
    Vec3 lo = toWorld.MultiplyPoint(particles[0].position), hi = lo;
    float largest = 0;
    for (const Particle& p : particles) {
        const Vec3 at = toWorld.MultiplyPoint(p.position);
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y), std::min(lo.z, at.z)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y), std::max(hi.z, at.z)};
        largest = std::max(largest, p.size);
    }
    // Any curve key may grow a particle; a rotated square reaches out to its half diagonal.
    float grow = 1;
    for (float k : sizeOverLifetime)
        grow = std::max(grow, k);
    // Size 2 with a largest curve key of 1.5 pads by about 2.12. Local particles store unscaled
    // sizes, so the object's scale is added here; world ones took it in Emit.
    const float pad = largest * grow * 0.7072f * (world ? 1.0f : WorldScale());
    return Bounds::FromMinMax(lo - Vec3{pad, pad, 0}, hi + Vec3{pad, pad, 0});
}

// GetBounds works in world space whichever space the particles use, so its box is brought back.
Bounds ParticleSystem::GetLocalBounds() const {
    return TransformBounds(GetBounds(), GetTransform().WorldToLocalMatrix());
}

void ParticleSystem::Draw(DrawList& list, const Camera&) const {
    if (particles.empty()) return;
    const bool world = simulationSpace == ParticleSpace::World;
    const Mat4 toWorld = world ? Mat4::Identity() : GetTransform().LocalToWorldMatrix();
    const Texture* texture = sprite ? sprite->GetTexture().get() : Texture::White().get();
    const Vec4 uv = sprite ? sprite->UvRect() : Vec4{0, 0, 1, 1};
    // The loop below must write exactly four vertices for each particle to fill the quads
    // requested here.
    BatchVertex* v = list.AddQuads(StateFor(texture), ParticleCount());
    for (const Particle& p : particles) {
        const float t = p.age / p.lifetime;
        const float half = p.size * Evaluate(sizeOverLifetime, t, 1.0f) * 0.5f;
        const uint32_t color = DrawList::PackColor(p.color * Evaluate(colorOverLifetime, t, Color::White()));
        // Half the size is folded into c and s, so corners are given as plus or minus 1. With size
        // 2 turned by 90 degrees, c is 0 and s is 1, and corner (1, 1) lands at (-1, 1) from the
        // centre.
        const float c = std::cos(p.rotation * kDegrees) * half, s = std::sin(p.rotation * kDegrees) * half;
        auto corner = [&](float x, float y, float u, float w) {
            const Vec3 at{p.position.x + x * c - y * s, p.position.y + x * s + y * c, p.position.z};
            return BatchVertex{toWorld.MultiplyPoint(at), {u, w}, color};
        };
        *v++ = corner(-1, -1, uv.x, uv.y);
        *v++ = corner(-1, 1, uv.x, uv.w);
        *v++ = corner(1, 1, uv.z, uv.w);
        *v++ = corner(1, -1, uv.z, uv.y);
    }
}

} // namespace rb
