#include "fluid/FluidComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RecordCodec.h"
#include "fluid/Fluid.h"

namespace rb {

template <> struct FieldCodec<fgVector2> {
    static bool Read(const DataNode& n, fgVector2& out, LoadContext& ctx) {
        Vec2 v{out.x, out.y};
        if (!FieldCodec<Vec2>::Read(n, v, ctx)) return false;
        out = {v.x, v.y};
        return true;
    }
};

template <> struct FieldCodec<FluidSimulationPars> {
    static bool Read(const DataNode& n, FluidSimulationPars& out, LoadContext& ctx) {
        using P = FluidSimulationPars;
        return ReadRecord(
            n, out, ctx, RecordMember{"capacity", &P::capacity}, RecordMember{"h", &P::h},
            RecordMember{"maxDisplacement", &P::maxDisplacement}, RecordMember{"viscocityA", &P::viscocityA},
            RecordMember{"viscocityB", &P::viscocityB}, RecordMember{"k", &P::k},
            RecordMember{"knear", &P::knear}, RecordMember{"restDensity", &P::restDensity},
            RecordMember{"yieldRatio", &P::yieldRatio}, RecordMember{"plasticity", &P::plasticity},
            RecordMember{"kspring", &P::kspring}, RecordMember{"r", &P::r},
            RecordMember{"velocityLimit", &P::velocityLimit}, RecordMember{"impossibleV", &P::impossibleV},
            RecordMember{"gravity", &P::gravity}, RecordMember{"springK", &P::springK});
    }
};

namespace {

void RegisterWorld(ComponentRegistry& r) {
    r.Add<Fluid>("Fluid")
        .Field("__lastCluserID", &Fluid::__lastCluserID)
        .Field("knownColors", &Fluid::knownColors)
        .Field("groundCollisionsRotation", &Fluid::groundCollisionsRotation)
        .Field("simulationPars", &Fluid::simulationPars)
        .Field("fluidStep", &Fluid::fluidStep)
        .Field("_findCollisionR", &Fluid::_findCollisionR)
        .Field("_realCollisionR", &Fluid::_realCollisionR)
        .Field("_updateNeighboursEachIteration", &Fluid::_updateNeighboursEachIteration)
        .Field("_use2Iterations", &Fluid::_use2Iterations)
        .Field("EnableCollisions", &Fluid::EnableCollisions)
        .Field("groundTextureThreshold", &Fluid::groundTextureThreshold)
        .Field("groundTexturePadding", &Fluid::groundTexturePadding)
        .Field("friction", &Fluid::friction)
        .Method("Clear", &Fluid::Clear)
        .Method("RemoveAllParticles", &Fluid::RemoveAllParticles)
        .Method("RememberCurrentFluidShape", &Fluid::RememberCurrentFluidShape);
}

} // namespace

void RegisterFluidComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    RegisterWorld(r);
}

} // namespace rb
