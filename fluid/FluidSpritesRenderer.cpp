/*
 * Rebuilds a quad mesh from a fluid's particles in each late update, with size and colours from a
 * skin. Start resolves the fluid and skin and makes the mesh; without a mesh renderer and a fluid
 * it makes none, and LateUpdate then does nothing. The skin is shared state: Shrink lowers its
 * scale, and the mesh update reads the skin afresh.
 */
#include "fluid/FluidSpritesRenderer.h"

#include "core/Game.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "fluid/Fluid.h"
#include "fluid/QuadsMesh.h"
#include "fluid/Skin.h"

namespace rb {

// Defined here, where QuadsMesh is complete, because unique_ptr needs the full type to delete it.
FluidSpritesRenderer::FluidSpritesRenderer() = default;
FluidSpritesRenderer::~FluidSpritesRenderer() = default;

void FluidSpritesRenderer::Start() {
    if (!fluid.Get() && !Fluid::AllEnabled.empty()) fluid = Fluid::AllEnabled.front();
    if (!skin) skin = std::make_shared<Skin>();
    // An earlier shrink may have left a shared skin small, so full size is restored.
    skin->particleScale = 1;
    _colors = skin->spriteColors;
    MeshRenderer* meshRenderer = GetComponent<MeshRenderer>();
    const Fluid* world = fluid.Get();
    if (!meshRenderer || !world) return;
    renderer = meshRenderer;
    // As many quads as the arrays hold: a shape file may raise the capacity past them.
    _fluidMesh = std::make_unique<QuadsMesh>(world->ParticleSlots(), 0);
    meshRenderer->SetMesh(_fluidMesh->GetMesh());
}

void FluidSpritesRenderer::OnEnable() {
    levelLoaded = Game::AfterNewLevelLoaded.Subscribe([this](LevelInfo&) { OnNewLevelLoaded(); });
}

void FluidSpritesRenderer::OnDisable() { levelLoaded.Reset(); }

void FluidSpritesRenderer::OnNewLevelLoaded() {
    if (skin && skin->useOneRandomColor && !skin->spriteColors.empty())
        _randomColor = skin->spriteColors[static_cast<size_t>(
            Random::Range(0, static_cast<int>(skin->spriteColors.size())))];
}

void FluidSpritesRenderer::LateUpdate() {
    const Fluid* world = fluid.Get();
    if (!_fluidMesh || !world || !renderer.Get()) return;
    _fluidMesh->UpdateMeshWithColors(*world, *skin, colors.empty() ? _colors : colors);
    if (spritesInAtlas > 1) _fluidMesh->UpdateMeshUVs(*world, spritesInAtlas);
}

void FluidSpritesRenderer::HideWithAnimation(float duration) {
    if (skin) StartRoutine(Shrink(duration));
}

Routine FluidSpritesRenderer::Shrink(float duration) {
    // Keeps the animation on the skin it began with, even if the member is replaced midway.
    std::shared_ptr<Skin> shrinking = skin;
    // No time to shrink in: gone at once, where 1 - 0/0 would be no size at all.
    if (duration <= 0) {
        shrinking->particleScale = 0;
        co_return;
    }
    float t = 0;
    co_await EndOfFrame();
    while (t <= duration) {
        // With a duration of 2 and t at 0.5 the scale is 0.75.
        shrinking->particleScale = 1 - t / duration;
        co_await EndOfFrame();
        t += Time::DeltaTime();
    }
}

} // namespace rb
