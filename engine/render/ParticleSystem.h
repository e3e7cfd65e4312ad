#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace rb {

enum class ParticleSpace { Local, World };
template <> struct EnumNames<ParticleSpace> {
    static constexpr std::pair<const char*, ParticleSpace> values[] = {{"Local", ParticleSpace::Local},
                                                                       {"World", ParticleSpace::World}};
};

// Emits and simulates particles and draws them as sprites. Ranges are (min, max), picked per
// particle. Particles leave from a circle of `shapeRadius` within `shapeArc` degrees around
// `shapeDirection` (degrees, 0 = +x, 90 = up) of the object, in its plane. Sizes, speeds and the
// shape follow the object's world scale. Curves over life are evenly spaced keys from birth to
// death (empty: constant 1 / white). Each particle's colour is startColor, times a random entry
// of randomColors when there are any.
//
// Playing: from Play until emission has ended (Stop, or the end of a non-looping cycle) and the
// last particle has died. The simulation runs in Update while the object is active.
class ParticleSystem : public Renderer {
public:
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true; // plays whenever the object becomes active
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{50, 50};
    Vec2 startSize{10, 10};
    Vec2 startRotation{0, 0};   // degrees
    Vec2 angularVelocity{0, 0}; // degrees per second
    Color startColor = Color::White();
    std::vector<Color> randomColors;
    float gravity = 0; // world units per second squared, downwards
    float drag = 0;    // share of speed lost per second
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;
    float shapeRadius = 0;
    float shapeArc = 360;
    float shapeDirection = 90;
    std::vector<float> sizeOverLifetime;
    std::vector<Color> colorOverLifetime;
    ParticleSpace simulationSpace = ParticleSpace::World;
    std::shared_ptr<Sprite> sprite; // null: plain squares
    int randomSeed = 0;             // 0: drawn from the global generator at Awake

    // withChildren: also every particle system below, at any depth.
    void Play(bool withChildren = true);
    // Stops emitting; live particles run out their lives.
    void Stop(bool withChildren = true);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    bool IsPlaying(bool withChildren = true) const;
    bool IsEmitting() const { return emitting; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Emits now, whether playing or not.
    void Emit(int count);
    // Advances by dt seconds (Update calls this with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    Bounds GetBounds() const override;
    Bounds GetLocalBounds() const override;
    void Draw(DrawList& list, const Camera& camera) const override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
        Color color;
    };
    template <class Fn> void ForEachSystem(bool withChildren, Fn fn);
    float Pick(Vec2 range);
    float WorldScale() const;

    std::vector<Particle> particles;
    LocalRandom random{1};
    bool emitting = false;
    float elapsed = 0;
    float emitDebt = 0;
    size_t nextBurst = 0;
};

} // namespace rb
