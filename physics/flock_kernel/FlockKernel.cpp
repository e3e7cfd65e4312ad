#include "physics/flock_kernel/FlockKernel.h"

#include "physics/flock_kernel/BoidSteering.h"
#include "physics/flock_kernel/FlockKernelGrid.h"

#include <algorithm>
#include <memory>

namespace {
// Shared by every flock; the latest init decides its size.
std::unique_ptr<rb::BoidNeighbourGrid> processGrid;
} // namespace

namespace rb {
BoidNeighbourGrid* FlockKernelGrid() { return processGrid.get(); }
} // namespace rb

extern "C" {

void BoidsInit(int32_t capacity, const BoidSimulationPars*) {
    processGrid.reset();
    processGrid = std::make_unique<rb::BoidNeighbourGrid>(capacity);
}

void BoidsUpdate(BoidParticle* boids, int32_t boidsCount, const BoidSimulationPars* parameters,
                 const BoidAvoid* avoids, int32_t avoidsCount, float /*timeStep*/) {
    if (!processGrid || !boids || !parameters) return;
    // A flock larger than the grid (another flock sized it) steps only the boids the grid can hold.
    int count = std::clamp(boidsCount, 0, processGrid->Capacity());
    int avoidCount = avoids ? std::max(avoidsCount, 0) : 0;
    processGrid->FindNeighbours(boids, count, parameters->friendRadius);
    rb::SteerBoids(*processGrid, boids, count, *parameters, avoids, avoidCount);
}
}
