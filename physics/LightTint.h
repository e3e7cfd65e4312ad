#pragma once

namespace rb {

class Object;
struct Color;

// Gives every renderer under `root` (itself included) the lit shaders' "_LightTint" colour through
// its own property block, so ropes of different colours can share one material.
void TintRenderersUnder(Object& root, const Color& color);

} // namespace rb
