/*
 * Sets a text's mask value through its property block, with two flags that keep a cancel in force.
 * _updatedMaskInfo stops the first Update from writing 0 over it, and _cancelled makes Start
 * repeat a cancel made before the renderer was found.
 */
#include "screens/TextWithMask.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"

namespace rb {

void TextWithMask::Start() {
    _renderer = GetObject().GetComponent<TextRenderer>();
    if (_cancelled) Write(1);
}

void TextWithMask::Update() {
    if (_updatedMaskInfo) return;
    Write(0);
    _updatedMaskInfo = true;
}

void TextWithMask::CancelMask() {
    _cancelled = true;
    _updatedMaskInfo = true;
    Write(1);
}

void TextWithMask::Write(float minMask) {
    TextRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    // The current block is read first so that its other properties survive the write.
    renderer->GetPropertyBlock(_propBlock);
    _propBlock.SetFloat("_MinMaskValue", minMask);
    renderer->SetPropertyBlock(_propBlock);
}

} // namespace rb
