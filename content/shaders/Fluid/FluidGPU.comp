// The compute-shader fluid. One file, one kernel per program: the runner puts "#version 430" and
// "#define KERNEL_<name>" in front. Every kernel runs one particle per invocation, 16 to a group.
// Sums that several invocations add to the same particle are made in fixed point (dispX, dispY)
// with integer atomics, so the result does not depend on the order the invocations run in; the CPU
// version in fluid/kernel/FluidGPUKernels.cpp follows these steps line by line.
layout(local_size_x = 16) in;

struct GPUParticle {
    vec2 pos;
    vec2 prevPos;
    vec2 velocity;
    int dispX;
    int dispY;
};

struct GPUParticleNeighbour {
    int particleIdx;
    float dist;
};

layout(std430) buffer particles { GPUParticle p[]; };
layout(std430) buffer neighbours { GPUParticleNeighbour nb[]; };

uniform vec2 screenSize;
uniform float world2ScreenScale;
uniform vec4 bbRect;
uniform float collisionR;
uniform int useNeighbours;
uniform int particlesCount;
uniform int maxParticleNeighboursNum;
uniform vec2 gravity;
uniform float h, h2, h_inv;
uniform float viscocityA, viscocityB, k, knear, restDensity;
uniform float epsilon;
uniform float I_TO_F, F_TO_I;
uniform float dt, dt_inv, dtK;

const float kFixedLimit = 2147483520.0;

int ToFixed(float value) { return int(clamp(value * F_TO_I, -kFixedLimit, kFixedLimit)); }

// The neighbour loop shared by the pair kernels: j, dx, dy and dist for every particle closer than h.
#define FOR_EACH_NEIGHBOUR(i, BODY)                                                                   \
    {                                                                                                 \
        int limit = useNeighbours != 0 ? maxParticleNeighboursNum : particlesCount;                   \
        for (int s = 0; s < limit; ++s) {                                                             \
            int j = s;                                                                                \
            if (useNeighbours != 0) {                                                                 \
                j = nb[i * maxParticleNeighboursNum + s].particleIdx;                                 \
                if (j < 0) break;                                                                     \
            } else if (j == i) {                                                                      \
                continue;                                                                             \
            }                                                                                         \
            precise float dx = p[j].pos.x - p[i].pos.x;                                               \
            precise float dy = p[j].pos.y - p[i].pos.y;                                               \
            precise float d2 = dx * dx + dy * dy;                                                     \
            if (d2 >= h2 || d2 <= epsilon) continue;                                                  \
            float dist = sqrt(d2);                                                                    \
            BODY                                                                                      \
        }                                                                                             \
    }

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= particlesCount) return;

#if defined(KERNEL_clearNeighbours)
    for (int s = 0; s < maxParticleNeighboursNum; ++s)
        nb[i * maxParticleNeighboursNum + s] = GPUParticleNeighbour(-1, 0.0);

#elif defined(KERNEL_findNeighbours)
    int n = 0;
    for (int j = 0; j < particlesCount && n < maxParticleNeighboursNum; ++j) {
        if (j == i) continue;
        precise float dx = p[j].pos.x - p[i].pos.x;
        precise float dy = p[j].pos.y - p[i].pos.y;
        precise float d2 = dx * dx + dy * dy;
        if (d2 < h2) {
            nb[i * maxParticleNeighboursNum + n] = GPUParticleNeighbour(j, sqrt(d2));
            ++n;
        }
    }

#elif defined(KERNEL_applyViscosity)
    precise float sx = 0.0, sy = 0.0;
    FOR_EACH_NEIGHBOUR(i, {
        precise float q = dist * h_inv;
        precise float rx = dx / dist;
        precise float ry = dy / dist;
        precise float approach = (p[i].velocity.x - p[j].velocity.x) * rx + (p[i].velocity.y - p[j].velocity.y) * ry;
        if (approach > 0.0) {
            precise float impulse = dt * (1.0 - q) * (viscocityA * approach + viscocityB * approach * approach) * 0.5;
            sx -= impulse * rx;
            sy -= impulse * ry;
        }
    })
    p[i].dispX += ToFixed(sx);
    p[i].dispY += ToFixed(sy);

#elif defined(KERNEL_applyForcesAndMove)
    precise vec2 v = p[i].velocity;
    v.x += float(p[i].dispX) * I_TO_F + gravity.x * dt;
    v.y += float(p[i].dispY) * I_TO_F + gravity.y * dt;
    p[i].velocity = v;
    p[i].dispX = 0;
    p[i].dispY = 0;
    p[i].prevPos = p[i].pos;
    precise vec2 moved = p[i].pos;
    moved.x += v.x * dt;
    moved.y += v.y * dt;
    p[i].pos = moved;

#elif defined(KERNEL_ddr)
    precise float density = 0.0, nearDensity = 0.0;
    FOR_EACH_NEIGHBOUR(i, {
        precise float m = 1.0 - dist * h_inv;
        density += m * m;
        nearDensity += m * m * m;
    })
    precise float pressure = k * (density - restDensity);
    precise float nearPressure = knear * nearDensity;
    precise float sx = 0.0, sy = 0.0;
    FOR_EACH_NEIGHBOUR(i, {
        precise float m = 1.0 - dist * h_inv;
        precise float d = dtK * (pressure * m + nearPressure * m * m) * 0.5;
        precise float ddx = d * dx / dist;
        precise float ddy = d * dy / dist;
        atomicAdd(p[j].dispX, ToFixed(ddx));
        atomicAdd(p[j].dispY, ToFixed(ddy));
        sx -= ddx;
        sy -= ddy;
    })
    atomicAdd(p[i].dispX, ToFixed(sx));
    atomicAdd(p[i].dispY, ToFixed(sy));

#elif defined(KERNEL_applyDDR)
    precise vec2 moved = p[i].pos;
    moved.x += float(p[i].dispX) * I_TO_F;
    moved.y += float(p[i].dispY) * I_TO_F;
    p[i].pos = moved;
    p[i].dispX = 0;
    p[i].dispY = 0;

#elif defined(KERNEL_collisions)
    if (world2ScreenScale > 0.0) {
        precise float minX = (bbRect.x - screenSize.x * 0.5) / world2ScreenScale + collisionR;
        precise float maxX = (bbRect.x + bbRect.z - screenSize.x * 0.5) / world2ScreenScale - collisionR;
        precise float minY = (bbRect.y - screenSize.y * 0.5) / world2ScreenScale + collisionR;
        precise float maxY = (bbRect.y + bbRect.w - screenSize.y * 0.5) / world2ScreenScale - collisionR;
        p[i].pos = vec2(min(max(p[i].pos.x, minX), maxX), min(max(p[i].pos.y, minY), maxY));
    }

#elif defined(KERNEL_calcNextVelocities)
    precise vec2 v = (p[i].pos - p[i].prevPos) * dt_inv;
    p[i].velocity = v;
#endif
}
