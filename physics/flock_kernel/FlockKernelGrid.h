#pragma once

#include "physics/flock_kernel/BoidNeighbourGrid.h"

namespace rb {

// The process-wide grid of the last BoidsInit, or null before the first; for tests and benchmarks
// that look at the neighbour lists or time the phases apart.
BoidNeighbourGrid* FlockKernelGrid();

} // namespace rb
