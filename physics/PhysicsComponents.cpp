#include "physics/PhysicsComponents.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "physics/flock/Boid.h"

namespace rb {

void RegisterPhysicsComponents() {
    ComponentRegistry::Instance()
        .Add<Boid>("Boid")
        .Field("boidsToCreate", &Boid::boidsToCreate)
        .Field("boidsCounts", &Boid::boidsCounts)
        .Field("avoidsObjects", &Boid::avoidsObjects)
        .Field("simulationPars", &Boid::simulationPars)
        .Field("timeStep", &Boid::timeStep)
        .Field("boidsBounds", &Boid::boidsBounds);
}

} // namespace rb
