/*
 * Writes texture, tint and vibrance through the renderer's property block on each update.
 */
#include "screens/VibranceMesh.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace rb {

void VibranceMesh::Update() {
    if (!_renderer) _renderer = GetObject().GetComponent<Renderer>();
    Renderer* renderer = _renderer.Get();
    if (!renderer) return;
    // The renderer's current block is read first, so that properties other than these three are
    // kept when it is set back.
    renderer->GetPropertyBlock(_propBlock);
    _propBlock.SetTexture("_TextureSample0", texture);
    _propBlock.SetColor("_Color", color);
    _propBlock.SetFloat("_Vibrance", vibrance);
    renderer->SetPropertyBlock(_propBlock);
}

} // namespace rb
