/*
 * Advances particles by viscosity, movement, density relaxation and a box constraint, passing
 * results between kernels through each particle's integer displacement sums. Viscosity fills the
 * sums and the move step drains them as a velocity change; relaxation fills them again and
 * ApplyDdr drains them as a position change, so each pair must run in that order. The move step
 * also saves the previous position, from which the last kernel derives velocity. Neighbour lists
 * are built once per frame and reused by its iterations.
 */
#include "fluid/kernel/FluidGPUKernels.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest float below 2^31 that is a whole number: the integer range the shader converts into.
constexpr float kFixedLimit = 2147483520.f;

// Unsigned addition wraps modulo 2^32 where signed overflow would be undefined: 2147483647 + 1
// gives -2147483648.
int32_t WrappingAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

// Calls visit(j, dx, dy, dist) for every particle j closer than h to particle i (and not on top of
// it), from i's neighbour list or, without lists, over all particles; the shader's loop, step by step.
template <class Visit>
void ForEachNeighbour(const GPUParticle* p, const GPUParticleNeighbour* neighbours, const FluidGPUUniforms& u,
                      int i, Visit&& visit) {
    const int limit = u.useNeighbours != 0 ? u.maxParticleNeighboursNum : u.particlesCount;
    for (int s = 0; s < limit; ++s) {
        int j = s;
        if (u.useNeighbours != 0) {
            j = neighbours[i * u.maxParticleNeighboursNum + s].particleIdx;
            // FindNeighbours packs entries from the front, so the first -1 ends the list; a full
            // list has no marker and ends at the limit.
            if (j < 0) break;
        } else if (j == i) {
            continue;
        }
        float dx = p[j].pos.x - p[i].pos.x;
        float dy = p[j].pos.y - p[i].pos.y;
        float d2 = dx * dx + dy * dy;
        // Checked again because particles have moved since the lists were built. The lower bound
        // matters to the visitors, which divide by dist.
        if (d2 >= u.h2 || d2 <= u.epsilon) continue;
        visit(j, dx, dy, std::sqrt(d2));
    }
}

} // namespace

// With F_TO_I at 2^18, 1.5 becomes 393216, and magnitudes of about 8192 and more saturate.
int32_t FluidGPUKernels::ToFixed(float value, const FluidGPUUniforms& u) {
    return int32_t(std::clamp(value * u.F_TO_I, -kFixedLimit, kFixedLimit));
}

void FluidGPUKernels::Frame(GPUParticle* particles, GPUParticleNeighbour* neighbours,
                            const FluidGPUUniforms& u, int iterations) {
    // Must come first: FindNeighbours writes only the entries it finds, so old indices would
    // otherwise remain behind them.
    ClearNeighbours(neighbours, u);
    FindNeighbours(particles, neighbours, u);
    for (int i = 0; i < iterations; ++i) {
        ApplyViscosity(particles, neighbours, u);
        ApplyForcesAndMove(particles, u);
        Ddr(particles, neighbours, u);
        ApplyDdr(particles, u);
        Collisions(particles, u);
        CalcNextVelocities(particles, u);
    }
}

void FluidGPUKernels::ClearNeighbours(GPUParticleNeighbour* neighbours, const FluidGPUUniforms& u) {
    // The casts come before the product so that it is not computed in int.
    std::fill_n(neighbours, size_t(u.particlesCount) * size_t(u.maxParticleNeighboursNum),
                GPUParticleNeighbour{-1, 0});
}

// Tests every pair and stops at the list's capacity, so a crowded particle keeps its
// lowest-numbered neighbours. Being in one particle's list therefore does not guarantee the
// reverse.
void FluidGPUKernels::FindNeighbours(const GPUParticle* p, GPUParticleNeighbour* neighbours,
                                     const FluidGPUUniforms& u) {
    for (int i = 0; i < u.particlesCount; ++i) {
        GPUParticleNeighbour* list = neighbours + i * u.maxParticleNeighboursNum;
        int n = 0;
        for (int j = 0; j < u.particlesCount && n < u.maxParticleNeighboursNum; ++j) {
            if (j == i) continue;
            float dx = p[j].pos.x - p[i].pos.x;
            float dy = p[j].pos.y - p[i].pos.y;
            float d2 = dx * dx + dy * dy;
            if (d2 < u.h2) list[n++] = {j, std::sqrt(d2)};
        }
    }
}

// Each particle takes only its own half of a pair's impulse; the other half is added when the loop
// reaches the partner. Velocities and positions stay unchanged here, so both halves come from the
// same state.
void FluidGPUKernels::ApplyViscosity(GPUParticle* p, const GPUParticleNeighbour* neighbours,
                                     const FluidGPUUniforms& u) {
    for (int i = 0; i < u.particlesCount; ++i) {
        float sx = 0, sy = 0;
        ForEachNeighbour(p, neighbours, u, i, [&](int j, float dx, float dy, float dist) {
            float q = dist * u.h_inv;
            float rx = dx / dist, ry = dy / dist;
            float approach =
                (p[i].velocity.x - p[j].velocity.x) * rx + (p[i].velocity.y - p[j].velocity.y) * ry;
            // Leaves only the visitor: a pair that is moving apart adds nothing and the loop goes
            // on.
            if (approach <= 0) return;
            // With dt 0.1, q 0.5, factors 1 and 2 and approach 2, this is 0.1 * 0.5 * (2 + 8) *
            // 0.5 = 0.25.
            float impulse =
                u.dt * (1 - q) * (u.viscocityA * approach + u.viscocityB * approach * approach) * 0.5f;
            sx -= impulse * rx;
            sy -= impulse * ry;
        });
        p[i].dispX = WrappingAdd(p[i].dispX, ToFixed(sx, u));
        p[i].dispY = WrappingAdd(p[i].dispY, ToFixed(sy, u));
    }
}

void FluidGPUKernels::ApplyForcesAndMove(GPUParticle* p, const FluidGPUUniforms& u) {
    for (int i = 0; i < u.particlesCount; ++i) {
        GPUParticle& a = p[i];
        a.velocity.x += float(a.dispX) * u.I_TO_F + u.gravity.x * u.dt;
        a.velocity.y += float(a.dispY) * u.I_TO_F + u.gravity.y * u.dt;
        // Emptied here so that Ddr starts from zero and the viscosity sums are not applied again
        // as positions.
        a.dispX = a.dispY = 0;
        a.prevPos = a.pos;
        a.pos.x += a.velocity.x * u.dt;
        a.pos.y += a.velocity.y * u.dt;
    }
}

// The first pass over the neighbours measures density, the second turns it into displacements.
// Positions hold still until ApplyDdr, and integer sums do not depend on the order of addition, so
// particle order does not bias the result.
void FluidGPUKernels::Ddr(GPUParticle* p, const GPUParticleNeighbour* neighbours, const FluidGPUUniforms& u) {
    for (int i = 0; i < u.particlesCount; ++i) {
        float density = 0, nearDensity = 0;
        ForEachNeighbour(p, neighbours, u, i, [&](int, float, float, float dist) {
            float m = 1 - dist * u.h_inv;
            density += m * m;
            nearDensity += m * m * m;
        });
        // Negative below restDensity when k is positive, which draws neighbours together.
        float pressure = u.k * (density - u.restDensity);
        float nearPressure = u.knear * nearDensity;
        float sx = 0, sy = 0;
        ForEachNeighbour(p, neighbours, u, i, [&](int j, float dx, float dy, float dist) {
            float m = 1 - dist * u.h_inv;
            // With pressure -4 and nearPressure 10, m = 0.5 gives -2 + 2.5, a push apart, while m
            // = 0.25 gives -1 + 0.625, a pull together.
            float d = u.dtK * (pressure * m + nearPressure * m * m) * 0.5f;
            float ddx = d * dx / dist, ddy = d * dy / dist;
            // The neighbour's share is converted visit by visit, while the particle's own opposite
            // share is summed in float and converted once after the loop.
            p[j].dispX = WrappingAdd(p[j].dispX, ToFixed(ddx, u));
            p[j].dispY = WrappingAdd(p[j].dispY, ToFixed(ddy, u));
            sx -= ddx;
            sy -= ddy;
        });
        p[i].dispX = WrappingAdd(p[i].dispX, ToFixed(sx, u));
        p[i].dispY = WrappingAdd(p[i].dispY, ToFixed(sy, u));
    }
}

void FluidGPUKernels::ApplyDdr(GPUParticle* p, const FluidGPUUniforms& u) {
    for (int i = 0; i < u.particlesCount; ++i) {
        p[i].pos.x += float(p[i].dispX) * u.I_TO_F;
        p[i].pos.y += float(p[i].dispY) * u.I_TO_F;
        p[i].dispX = p[i].dispY = 0;
    }
}

void FluidGPUKernels::Collisions(GPUParticle* p, const FluidGPUUniforms& u) {
    if (!(u.world2ScreenScale > 0)) return;
    // The box in world units, about a view centred on the origin, kept collisionR inside.
    float minX = (u.bbRect[0] - u.screenSize.x * 0.5f) / u.world2ScreenScale + u.collisionR;
    // With x 100, width 400, a screen 600 wide, scale 10 and collisionR 1, the range is -19 to 19.
    float maxX = (u.bbRect[0] + u.bbRect[2] - u.screenSize.x * 0.5f) / u.world2ScreenScale - u.collisionR;
    float minY = (u.bbRect[1] - u.screenSize.y * 0.5f) / u.world2ScreenScale + u.collisionR;
    float maxY = (u.bbRect[1] + u.bbRect[3] - u.screenSize.y * 0.5f) / u.world2ScreenScale - u.collisionR;
    for (int i = 0; i < u.particlesCount; ++i) {
        // When the box is narrower than twice collisionR, minX exceeds maxX and the particle lands
        // on maxX; std::clamp would not allow such bounds.
        p[i].pos.x = std::min(std::max(p[i].pos.x, minX), maxX);
        p[i].pos.y = std::min(std::max(p[i].pos.y, minY), maxY);
    }
}

// Takes velocity from the whole move since prevPos was saved, so relaxation and the box feed back
// into it: a particle held at a wall loses the speed that carried it there.
void FluidGPUKernels::CalcNextVelocities(GPUParticle* p, const FluidGPUUniforms& u) {
    for (int i = 0; i < u.particlesCount; ++i) {
        p[i].velocity.x = (p[i].pos.x - p[i].prevPos.x) * u.dt_inv;
        p[i].velocity.y = (p[i].pos.y - p[i].prevPos.y) * u.dt_inv;
    }
}
