#pragma once

#include <cstddef>
#include <cstdint>

// A flock's parameters; every value comes from the scene.
struct BoidSimulationPars {
    int32_t capacity = 0;
    float friendRadius = 0; // pairs closer than this are neighbours
    float crowdRadius = 0;
    float avoidRadius = 0;
    float coheseRadius = 0;
    float maxSpeed = 0; // most a boid moves in one step
    float noiseAmp = 0;
    float alignWeight = 0;
    float crowdWeight = 0;
    float avoidWeight = 0;
    float coheseWeight = 0;
};

static_assert(sizeof(BoidSimulationPars) == 44);
static_assert(offsetof(BoidSimulationPars, friendRadius) == 4);
static_assert(offsetof(BoidSimulationPars, maxSpeed) == 20);
static_assert(offsetof(BoidSimulationPars, coheseWeight) == 40);
