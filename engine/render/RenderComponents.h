#pragma once

namespace rb {

// Registers Camera, SpriteRenderer, MeshRenderer, LineRenderer, TrailRenderer, ParticleSystem and
// TextRenderer with their scene fields. Call once before loading scenes.
void RegisterRenderComponents();

} // namespace rb
