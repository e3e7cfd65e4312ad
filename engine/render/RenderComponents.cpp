/*
 * Tells the component registry which types scenes can use and which members they can set. Each
 * chain starts with a type name and adds pairs of a field name and a member pointer. Types that
 * draw through Renderer start from one shared helper, so they all offer the same sorting and
 * material fields. Camera and VideoPlayer go to the registry directly.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace rb {

namespace {
// Returns the builder, so the caller's chain continues on the same type after the three shared
// fields. T must derive from Renderer, or the member pointers do not fit. The scene name
// "material" sets sharedMaterial, not the private copy that MaterialInstance makes.
template <class T> ComponentTypeBuilder<T> AddRenderer(const char* name) {
    return ComponentRegistry::Instance()
        .Add<T>(name)
        .Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::sharedMaterial);
}
} // namespace

// The strings are the names on the scene side, so a member can be renamed without touching them,
// while changing a string changes what scenes must write. Camera's targetTexture is not listed and
// has to be set from code.
void RegisterRenderComponents() {
    ComponentRegistry::Instance()
        .Add<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("cullingMask", &Camera::cullingMask);
    // Adds six fields to the shared three, so a sprite has nine in all.
    AddRenderer<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
    // Offers both a mesh and separate vertex, colour, uv and triangle lists as fields.
    AddRenderer<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("texture", &MeshRenderer::texture)
        .Field("vertices", &MeshRenderer::vertices)
        .Field("colors", &MeshRenderer::colors)
        .Field("uvs", &MeshRenderer::uvs)
        .Field("triangles", &MeshRenderer::triangles)
        .Field("subMesh", &MeshRenderer::subMesh);
    // The points are a field here, so a scene can describe the whole line.
    AddRenderer<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("textureMode", &LineRenderer::textureMode)
        .Field("texture", &LineRenderer::texture);
    // Unlike the line, a trail has no field for its points. Its emitting switch is a field,
    // whereas the particle system keeps its own private.
    AddRenderer<TrailRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("texture", &TrailRenderer::texture);
    // Covers each public data member of ParticleSystem; live particles and timers are private and
    // stay out. A new setting must be added here before scenes can use it. The seed is read at
    // Awake, so a later change comes too late for it.
    AddRenderer<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("randomColors", &ParticleSystem::randomColors)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeArc", &ParticleSystem::shapeArc)
        .Field("shapeDirection", &ParticleSystem::shapeDirection)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("randomSeed", &ParticleSystem::randomSeed);
    // There is no font field, because texts share the chain from Render::Fonts.
    AddRenderer<TextRenderer>("TextRenderer")
        .Field("text", &TextRenderer::text)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("characterSize", &TextRenderer::characterSize)
        .Field("alignment", &TextRenderer::alignment)
        .Field("color", &TextRenderer::color)
        .Field("lineSpacing", &TextRenderer::lineSpacing)
        .Field("wrapWidth", &TextRenderer::wrapWidth)
        .Field("richText", &TextRenderer::richText)
        .Field("maxVisibleCharacters", &TextRenderer::maxVisibleCharacters)
        .Field("fontStyle", &TextRenderer::fontStyle);
    // Registered by name only, with no fields to set from a scene.
    ComponentRegistry::Instance().Add<VideoPlayer>("VideoPlayer");
}

} // namespace rb
