#include "fluid/FluidComponents.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RecordCodec.h"
#include "fluid/Fluid.h"
#include "fluid/FluidAnchor.h"
#include "fluid/FluidArea.h"
#include "fluid/FluidBounds.h"
#include "fluid/FluidCollider.h"
#include "fluid/FluidExternalLink.h"
#include "fluid/FluidLevel.h"
#include "fluid/FluidPointEmitter.h"
#include "fluid/FluidRotationLevel.h"
#include "fluid/FluidScreenBounds.h"
#include "fluid/FluidShapeLoader.h"
#include "fluid/FluidSpritesRenderer.h"
#include "fluid/FluidTargetArea.h"
#include "fluid/HappyGlass.h"
#include "fluid/HiddenSprite.h"
#include "fluid/HintsPointsRenderer.h"
#include "fluid/Skin.h"
#include "fluid/Water2D.h"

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

// Particles in: an emitter, an area filled at start, a stored shape.
void RegisterSources(ComponentRegistry& r) {
    r.Add<FluidPointEmitter>("FluidPointEmitter")
        .Field("fluid", &FluidPointEmitter::fluid)
        .Field("emit", &FluidPointEmitter::emit)
        .Field("emitFrozenParticles", &FluidPointEmitter::emitFrozenParticles)
        .Field("particlePerSecond", &FluidPointEmitter::particlePerSecond)
        .Field("particleSpeed", &FluidPointEmitter::particleSpeed)
        .Field("colorID", &FluidPointEmitter::colorID)
        .Field("emitDir", &FluidPointEmitter::emitDir)
        .Field("overrideEmitDir", &FluidPointEmitter::overrideEmitDir)
        .Field("OnEmit", &FluidPointEmitter::OnEmit)
        .Method("StartEmit", &FluidPointEmitter::StartEmit)
        .Method("StopEmit", &FluidPointEmitter::StopEmit);
    r.Add<FluidArea>("FluidArea")
        .Field("emitAsStart", &FluidArea::emitAsStart)
        .Field("fluid", &FluidArea::fluid);
    r.Add<FluidShapeLoader>("FluidShapeLoader")
        .Field("shape", &FluidShapeLoader::shape)
        .Field("fluid", &FluidShapeLoader::fluid)
        .Field("loadSringLinks", &FluidShapeLoader::loadSringLinks);
}

// Tethers, bounds, water and the level controls.
void RegisterConstraints(ComponentRegistry& r) {
    r.Add<FluidAnchor>("FluidAnchor")
        .Field("restLength", &FluidAnchor::restLength)
        .Field("springK", &FluidAnchor::springK)
        .Field("radius", &FluidAnchor::radius);
    r.Add<FluidExternalLink>("FluidExternalLink")
        .Field("restLength", &FluidExternalLink::restLength)
        .Field("radius", &FluidExternalLink::radius)
        .Field("springK", &FluidExternalLink::springK)
        .Method("Cut", &FluidExternalLink::Cut);
    r.Add<FluidBounds>("FluidBounds")
        .Field("minX", &FluidBounds::minX)
        .Field("maxX", &FluidBounds::maxX)
        .Field("minY", &FluidBounds::minY)
        .Field("maxY", &FluidBounds::maxY);
    r.Add<FluidScreenBounds>("FluidScreenBounds")
        .Field("padding", &FluidScreenBounds::padding)
        .Field("FreezeIfOutside", &FluidScreenBounds::FreezeIfOutside);
    r.Add<FluidCollider>("FluidCollider");
    r.Add<Water2D>("Water2D")
        .Field("fluidDensity", &Water2D::fluidDensity)
        .Field("waterDensity", &Water2D::waterDensity)
        .Field("waterFriction", &Water2D::waterFriction);
    r.Add<FluidLevel>("FluidLevel").Field("_stopTouches", &FluidLevel::_stopTouches);
    r.Add<FluidRotationLevel>("FluidRotationLevel");
}

void RegisterLooks(ComponentRegistry& r) {
    r.Add<FluidSpritesRenderer>("FluidSpritesRenderer")
        .Field("fluid", &FluidSpritesRenderer::fluid)
        .Field("colors", &FluidSpritesRenderer::colors)
        .Field("spritesInAtlas", &FluidSpritesRenderer::spritesInAtlas)
        .Field("skin", &FluidSpritesRenderer::skin)
        .Method("HideWithAnimation", &FluidSpritesRenderer::HideWithAnimation)
        .Method("OnNewLevelLoaded", &FluidSpritesRenderer::OnNewLevelLoaded);
}

void RegisterGoals(ComponentRegistry& r) {
    r.Add<FluidTargetArea>("FluidTargetArea")
        .Field("particlesToComplete", &FluidTargetArea::particlesToComplete);
    r.Add<HappyGlass>("HappyGlass")
        .Field("face", &HappyGlass::face)
        .Field("happy", &HappyGlass::happy)
        .Field("sad", &HappyGlass::sad)
        .Field("happyFaceColor", &HappyGlass::happyFaceColor);
}

// The hint dots fluid and coverage goals feed, and the sprites fluid finds.
void RegisterHintsAndFinds(ComponentRegistry& r) {
    r.Add<HintsPointsRenderer>("HintsPointsRenderer").Field("skin", &HintsPointsRenderer::skin);
    r.Add<HiddenSprite>("HiddenSprite").Method("Collect", &HiddenSprite::Collect);
}

} // namespace

void RegisterFluidComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    RegisterWorld(r);
    RegisterSources(r);
    RegisterConstraints(r);
    RegisterLooks(r);
    RegisterGoals(r);
    RegisterHintsAndFinds(r);
}

} // namespace rb
