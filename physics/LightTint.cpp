/*
 * Reads each renderer's block, changes one colour and writes it back, so other properties already
 * set on that renderer are kept.
 */
#include "physics/LightTint.h"

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace rb {

void TintRenderersUnder(Object& root, const Color& color) {
    MaterialPropertyBlock block;
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>()) {
        renderer->GetPropertyBlock(block);
        block.SetColor("_LightTint", color);
        renderer->SetPropertyBlock(block);
    }
}

} // namespace rb
