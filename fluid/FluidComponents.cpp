/*
 * Makes the fluid components known to the engine's ComponentRegistry: RegisterFluidComponents
 * fetches the shared registry and hands it to the group helpers, which pair text names with
 * pointers to members and methods. The FieldCodec specialisations ahead of them supply the reading
 * of the kernel's vector and of the two simulation parameter records. No static object does the
 * registering, so RegisterFluidComponents has to be called before data naming these types is
 * loaded. The strings are the data's keys: a C++ member can be renamed freely while its string
 * stays, but changing a string cuts off data written with the old one.
 */
#include "fluid/FluidComponents.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RecordCodec.h"
#include "engine/tween/EaseField.h"
#include "fluid/ChipmunkCollider.h"
#include "fluid/Fluid.h"
#include "fluid/FluidAnchor.h"
#include "fluid/FluidArea.h"
#include "fluid/FluidBounds.h"
#include "fluid/FluidCollider.h"
#include "fluid/FluidDistanceFieldRenderer.h"
#include "fluid/FluidExternalLink.h"
#include "fluid/FluidGPU.h"
#include "fluid/FluidGPULineRenderer.h"
#include "fluid/FluidLevel.h"
#include "fluid/FluidLineRenderer.h"
#include "fluid/FluidLineRendererSettings.h"
#include "fluid/FluidMaskCheckpoints.h"
#include "fluid/FluidMaskRenderer.h"
#include "fluid/FluidMaskRenderer2.h"
#include "fluid/FluidMaskedText.h"
#include "fluid/FluidPointEmitter.h"
#include "fluid/FluidQuad.h"
#include "fluid/FluidRenderer.h"
#include "fluid/FluidRotationLevel.h"
#include "fluid/FluidScreenBounds.h"
#include "fluid/FluidShapeLoader.h"
#include "fluid/FluidSpritesRenderer.h"
#include "fluid/FluidTargetArea.h"
#include "fluid/FluidText.h"
#include "fluid/HappyGlass.h"
#include "fluid/HiddenSprite.h"
#include "fluid/HintsPointsRenderer.h"
#include "fluid/ImgLeve_RevealImageWithFluid.h"
#include "fluid/PhoneLevel_Water.h"
#include "fluid/Skin.h"
#include "fluid/SpriteFluidCheckpoints.h"
#include "fluid/Water2D.h"
#include "fluid/WaterLine.h"

namespace rb {

// The specialisations must stay ahead of the registrations below: C++ requires an explicit
// specialisation to be declared before the first use that would instantiate the template for that
// type. They are also local to this source file, so code elsewhere that needs these codecs would
// not see them.
template <> struct FieldCodec<fgVector2> {
    static bool Read(const DataNode& n, fgVector2& out, LoadContext& ctx) {
        // Reading goes through a Vec2 that starts with the present value. A coordinate the Vec2
        // codec does not write therefore keeps its old value, and a failed read returns before out
        // is touched.
        Vec2 v{out.x, out.y};
        if (!FieldCodec<Vec2>::Read(n, v, ctx)) return false;
        out = {v.x, v.y};
        return true;
    }
};

// Reads the parameters of the CPU world, Fluid. A member added to the struct is not read until it
// is listed here too. Note that kspring and springK are two separate keys for two separate
// members, and that the time step is not among them: it is Fluid's own field fluidStep.
template <> struct FieldCodec<FluidSimulationPars> {
    static bool Read(const DataNode& n, FluidSimulationPars& out, LoadContext& ctx) {
        using P = FluidSimulationPars;
        // The record is filled in place, without the local copy the fgVector2 codec uses, and
        // ReadRecord's result is passed on as it is.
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

// Reads the compute fluid's parameters, a different record from the one above despite the shared
// names. It has stepDt and collisionR, which the CPU record lacks, and has no keys for springs,
// plasticity or velocity limits, so a block written for one fluid does not fully describe the
// other.
template <> struct FieldCodec<FluidGPU::SimulationPars> {
    static bool Read(const DataNode& n, FluidGPU::SimulationPars& out, LoadContext& ctx) {
        using P = FluidGPU::SimulationPars;
        return ReadRecord(n, out, ctx, RecordMember{"capacity", &P::capacity},
                          RecordMember{"stepDt", &P::stepDt}, RecordMember{"h", &P::h},
                          RecordMember{"viscocityA", &P::viscocityA},
                          RecordMember{"viscocityB", &P::viscocityB}, RecordMember{"k", &P::k},
                          RecordMember{"knear", &P::knear}, RecordMember{"restDensity", &P::restDensity},
                          RecordMember{"collisionR", &P::collisionR}, RecordMember{"gravity", &P::gravity});
    }
};

namespace {

void RegisterWorld(ComponentRegistry& r) {
    // Settings only: the particle, pair and spring arrays and their counts are run-time state and
    // have no key. _updateNeighboursEachIteration keeps its key although the world does not read
    // it. Of the two methods that empty the world, Clear merely sets the particle count to 0 and
    // leaves the springs in place, so the names are not interchangeable for whoever calls them.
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
        .Field("ChipmunkCollisions", &Fluid::ChipmunkCollisions)
        .Field("groundTextureThreshold", &Fluid::groundTextureThreshold)
        .Field("groundTexturePadding", &Fluid::groundTexturePadding)
        .Field("friction", &Fluid::friction)
        .Method("Clear", &Fluid::Clear)
        .Method("RemoveAllParticles", &Fluid::RemoveAllParticles)
        .Method("RememberCurrentFluidShape", &Fluid::RememberCurrentFluidShape);
}

// Particles in: an emitter, an area filled at start, a stored shape.
void RegisterSources(ComponentRegistry& r) {
    // OnEmit is registered as a field, while StartEmit and StopEmit are registered as methods.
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
    // fluid may stay unset, since Start then takes the first enabled world. The collider has no
    // key because Start looks it up on the same object. emitAsStart is a share of capacity, not a
    // particle count: 300 asks for exactly as many particles as the capacity.
    r.Add<FluidArea>("FluidArea")
        .Field("emitAsStart", &FluidArea::emitAsStart)
        .Field("fluid", &FluidArea::fluid);
    // The key loadSringLinks is spelled as the member is, and data has to use the same spelling.
    r.Add<FluidShapeLoader>("FluidShapeLoader")
        .Field("shape", &FluidShapeLoader::shape)
        .Field("fluid", &FluidShapeLoader::fluid)
        .Field("loadSringLinks", &FluidShapeLoader::loadSringLinks);
}

// Tethers, bounds, water and the level controls.
void RegisterConstraints(ComponentRegistry& r) {
    // restLength is registered although the anchor does not read it; springK and radius are the
    // values that shape its pull. The tether itself is run-time state and has no key.
    r.Add<FluidAnchor>("FluidAnchor")
        .Field("restLength", &FluidAnchor::restLength)
        .Field("springK", &FluidAnchor::springK)
        .Field("radius", &FluidAnchor::radius);
    // Shares three key names with FluidAnchor, but the pointers lead to this class's own members,
    // so a change to one class's fields does not carry over to the other.
    r.Add<FluidExternalLink>("FluidExternalLink")
        .Field("restLength", &FluidExternalLink::restLength)
        .Field("radius", &FluidExternalLink::radius)
        .Field("springK", &FluidExternalLink::springK)
        .Method("Cut", &FluidExternalLink::Cut);
    // The four edges are independent values and nothing here checks their order. FluidBounds
    // passes them to std::clamp, so data must keep each minimum at or below its maximum.
    r.Add<FluidBounds>("FluidBounds")
        .Field("minX", &FluidBounds::minX)
        .Field("maxX", &FluidBounds::maxX)
        .Field("minY", &FluidBounds::minY)
        .Field("maxY", &FluidBounds::maxY);
    // Capitals follow the member names, so FreezeIfOutside and padding differ in style within one
    // component.
    r.Add<FluidScreenBounds>("FluidScreenBounds")
        .Field("padding", &FluidScreenBounds::padding)
        .Field("FreezeIfOutside", &FluidScreenBounds::FreezeIfOutside);
    // Has no fields to load, because it finds its polygon collider itself in Awake. The entry is
    // still needed for the registry to know the type's name.
    r.Add<FluidCollider>("FluidCollider");
    r.Add<Water2D>("Water2D")
        .Field("fluidDensity", &Water2D::fluidDensity)
        .Field("waterDensity", &Water2D::waterDensity)
        .Field("waterFriction", &Water2D::waterFriction);
    // The leading underscore is part of the key.
    r.Add<FluidLevel>("FluidLevel").Field("_stopTouches", &FluidLevel::_stopTouches);
    r.Add<FluidRotationLevel>("FluidRotationLevel");
}

void RegisterLooks(ComponentRegistry& r) {
    // Both methods are registered by name, so renaming either one means keeping its string here.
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

// The line overlay, the collision-space mirror, the water streams and the letters level.
void RegisterLinesAndLetters(ComponentRegistry& r) {
    // The two materials have separate keys: material, and renderToQuadMaterial.
    r.Add<FluidLineRenderer>("FluidLineRenderer")
        .Field("particlesColor", &FluidLineRenderer::particlesColor)
        .Field("connectionsColor", &FluidLineRenderer::connectionsColor)
        .Field("particleRadius", &FluidLineRenderer::particleRadius)
        .Field("particleCirclePointsCount", &FluidLineRenderer::particleCirclePointsCount)
        .Field("DrawParticles", &FluidLineRenderer::DrawParticles)
        .Field("DrawConnections", &FluidLineRenderer::DrawConnections)
        .Field("DrawNeighboursParticles", &FluidLineRenderer::DrawNeighboursParticles)
        .Field("material", &FluidLineRenderer::material)
        .Field("renderToQuadMaterial", &FluidLineRenderer::renderToQuadMaterial);
    r.Add<FluidLineRendererSettings>("FluidLineRendererSettings")
        .Field("color", &FluidLineRendererSettings::color);
    r.Add<ChipmunkCollider>("ChipmunkCollider")
        .Field("DoNotAddColliderShapes", &ChipmunkCollider::DoNotAddColliderShapes)
        .Field("useSplineForShape", &ChipmunkCollider::useSplineForShape)
        .Field("splineIsTrigger", &ChipmunkCollider::splineIsTrigger)
        .Field("showDecomposition", &ChipmunkCollider::showDecomposition);
    // started is a field like the rest, so data can set it as well as code.
    r.Add<WaterLine>("WaterLine")
        .Field("trigger", &WaterLine::trigger)
        .Field("duration", &WaterLine::duration)
        .Field("easing", &WaterLine::easing)
        .Field("triggerRadius", &WaterLine::triggerRadius)
        .Field("started", &WaterLine::started);
    r.Add<PhoneLevel_Water>("PhoneLevel_Water")
        .Field("frontWater", &PhoneLevel_Water::frontWater)
        .Field("completePercent", &PhoneLevel_Water::completePercent);
    // The three colours have separate keys, and dotColor belongs with neither of the two letter
    // colours.
    r.Add<FluidText>("FluidText")
        .Field("letter", &FluidText::letter)
        .Field("quote", &FluidText::quote)
        .Field("dot", &FluidText::dot)
        .Field("dotColor", &FluidText::dotColor)
        .Field("fluidLetterColor", &FluidText::fluidLetterColor)
        .Field("targetLetterColor", &FluidText::targetLetterColor)
        .Field("fluid", &FluidText::fluid);
}

// The compute-shader fluid and its overlay.
void RegisterComputeFluid(ComponentRegistry& r) {
    // simulationPars has the same key as in Fluid, but its type selects the
    // FluidGPU::SimulationPars codec. Two similar names sit at different levels:
    // particleCollisionR is a field of the component, while collisionR is read inside the record.
    r.Add<FluidGPU>("FluidGPU")
        .Field("simulationPars", &FluidGPU::simulationPars)
        .Field("maxParticleNeighboursNum", &FluidGPU::maxParticleNeighboursNum)
        .Field("iterations", &FluidGPU::iterations)
        .Field("useNeighbours", &FluidGPU::useNeighbours)
        .Field("particleCollisionR", &FluidGPU::particleCollisionR)
        .Field("groundDistance", &FluidGPU::groundDistance)
        .Field("groundDistanceFieldRotation", &FluidGPU::groundDistanceFieldRotation)
        .Field("FluidShader", &FluidGPU::FluidShader);
    // Resembles FluidLineRenderer but takes a fluid, and has no keys for circle points, neighbour
    // particles or materials.
    r.Add<FluidGPULineRenderer>("FluidGPULineRenderer")
        .Field("fluid", &FluidGPULineRenderer::fluid)
        .Field("particlesColor", &FluidGPULineRenderer::particlesColor)
        .Field("connectionsColor", &FluidGPULineRenderer::connectionsColor)
        .Field("particleRadius", &FluidGPULineRenderer::particleRadius)
        .Field("DrawParticles", &FluidGPULineRenderer::DrawParticles)
        .Field("DrawConnections", &FluidGPULineRenderer::DrawConnections);
}

// The continuous surface and the reveal masks.
void RegisterSurfaces(ComponentRegistry& r) {
    // materialNoGPUI and WhenAddBuffer are also keys of FluidMaskRenderer; each registration binds
    // its own class's member, so the two sets are edited separately.
    r.Add<FluidDistanceFieldRenderer>("FluidDistanceFieldRenderer")
        .Field("_camera", &FluidDistanceFieldRenderer::_camera)
        .Field("distanceFieldMaterial", &FluidDistanceFieldRenderer::distanceFieldMaterial)
        .Field("distanceFieldParticleRadius", &FluidDistanceFieldRenderer::distanceFieldParticleRadius)
        .Field("distanceFieldScale", &FluidDistanceFieldRenderer::distanceFieldScale)
        .Field("distanceFieldParticleTextureSize",
               &FluidDistanceFieldRenderer::distanceFieldParticleTextureSize)
        .Field("drawNeighbours", &FluidDistanceFieldRenderer::drawNeighbours)
        .Field("maxDensity", &FluidDistanceFieldRenderer::maxDensity)
        .Field("UseGPUInstancing", &FluidDistanceFieldRenderer::UseGPUInstancing)
        .Field("materialNoGPUI", &FluidDistanceFieldRenderer::materialNoGPUI)
        .Field("WhenAddBuffer", &FluidDistanceFieldRenderer::WhenAddBuffer);
    r.Add<FluidQuad>("FluidQuad")
        .Field("_mainCamera", &FluidQuad::_mainCamera)
        .Field("color", &FluidQuad::color);
    r.Add<FluidRenderer>("FluidRenderer")
        .Field("fluid", &FluidRenderer::fluid)
        .Field("fluidColor", &FluidRenderer::fluidColor);
    // Its clearing flag is ClearMaskTextureNextTime, whereas FluidMaskRenderer2 calls its own
    // ClearNextTime. Data moved from one renderer to the other must rename that key.
    r.Add<FluidMaskRenderer>("FluidMaskRenderer")
        .Field("fluid", &FluidMaskRenderer::fluid)
        .Field("level", &FluidMaskRenderer::level)
        .Field("maskRadius", &FluidMaskRenderer::maskRadius)
        .Field("maskAlpha", &FluidMaskRenderer::maskAlpha)
        .Field("maskParticleTextureSize", &FluidMaskRenderer::maskParticleTextureSize)
        .Field("particleScale", &FluidMaskRenderer::particleScale)
        .Field("materialNoGPUI", &FluidMaskRenderer::materialNoGPUI)
        .Field("WhenAddBuffer", &FluidMaskRenderer::WhenAddBuffer)
        .Field("ClearMaskTextureNextTime", &FluidMaskRenderer::ClearMaskTextureNextTime);
    // Shares level, the mask radius, alpha and texture size, and particleScale with
    // FluidMaskRenderer. It has no fluid key, and its material key is plain material.
    r.Add<FluidMaskRenderer2>("FluidMaskRenderer2")
        .Field("RenderTextureName", &FluidMaskRenderer2::RenderTextureName)
        .Field("ClearNextTime", &FluidMaskRenderer2::ClearNextTime)
        .Field("AlwaysClearNextTime", &FluidMaskRenderer2::AlwaysClearNextTime)
        .Field("level", &FluidMaskRenderer2::level)
        .Field("format", &FluidMaskRenderer2::format)
        .Field("width", &FluidMaskRenderer2::width)
        .Field("height", &FluidMaskRenderer2::height)
        .Field("maskParticleTextureSize", &FluidMaskRenderer2::maskParticleTextureSize)
        .Field("maskAlpha", &FluidMaskRenderer2::maskAlpha)
        .Field("maskRadius", &FluidMaskRenderer2::maskRadius)
        .Field("useDepth", &FluidMaskRenderer2::useDepth)
        .Field("particleScale", &FluidMaskRenderer2::particleScale)
        .Field("material", &FluidMaskRenderer2::material);
    r.Add<FluidMaskedText>("FluidMaskedText");
}

// The hint dots fluid and coverage goals feed, and the sprites fluid finds.
void RegisterHintsAndFinds(ComponentRegistry& r) {
    // The dots to draw have no key: FluidCheckpoints appends them to the renderer's points list at
    // run time.
    r.Add<HintsPointsRenderer>("HintsPointsRenderer").Field("skin", &HintsPointsRenderer::skin);
    // Registered with a method and no fields.
    r.Add<HiddenSprite>("HiddenSprite").Method("Collect", &HiddenSprite::Collect);
}

} // namespace

// Fetches the registry once and passes it by reference, so all groups fill the same one. A new
// component goes into the helper for its group, and a new helper must also be called here, or its
// types stay unknown to the registry.
void RegisterFluidComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    RegisterWorld(r);
    RegisterSources(r);
    RegisterConstraints(r);
    RegisterLooks(r);
    RegisterGoals(r);
    RegisterLinesAndLetters(r);
    RegisterComputeFluid(r);
    RegisterSurfaces(r);
    // The registrations after this call stay in this function's body because access rights decide
    // what &Class::member may name: a friend declaration for this function would not extend to the
    // helpers in the unnamed namespace.
    RegisterHintsAndFinds(r);
    // The coverage goals: here, where their own state is in reach.
    r.Add<SpriteFluidCheckpoints>("SpriteFluidCheckpoints")
        .Field("interval", &SpriteFluidCheckpoints::interval)
        .Field("alphaCutout", &SpriteFluidCheckpoints::alphaCutout)
        .Field("completePercent", &SpriteFluidCheckpoints::completePercent)
        .Field("OnComplete", &SpriteFluidCheckpoints::OnComplete)
        .Field("_showHints", &SpriteFluidCheckpoints::_showHints);
    // Has a single key, minDistance, and none for a completion percentage.
    r.Add<FluidMaskCheckpoints>("FluidMaskCheckpoints")
        .Field("minDistance", &FluidMaskCheckpoints::minDistance);
    // CompletePercent starts with a capital here, while SpriteFluidCheckpoints and
    // PhoneLevel_Water use completePercent, so the keys cannot be copied across. _completed is
    // registered as well, which lets data supply the completion state along with the settings.
    r.Add<ImgLeve_RevealImageWithFluid>("ImgLeve_RevealImageWithFluid")
        .Field("CompletePercent", &ImgLeve_RevealImageWithFluid::CompletePercent)
        .Field("_completed", &ImgLeve_RevealImageWithFluid::_completed)
        .Field("_showHints", &ImgLeve_RevealImageWithFluid::_showHints);
}

} // namespace rb
