#pragma once

#include "blocks/Maskable.h"
#include "engine/core/Handle.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace rb {

class TextRenderer;

// A text's shader mask: on ("_MinMaskValue" 0) from the first frame until CancelMask writes 1.
class TextWithMask : public Maskable {
public:
    // Also before start: the cancel waits for the renderer and stays in force.
    void CancelMask() override;
    bool IsMaskCancelled() const { return _cancelled; }

    void Start() override;
    void Update() override;

private:
    void Write(float minMask);

    Handle<TextRenderer> _renderer;
    MaterialPropertyBlock _propBlock;
    bool _updatedMaskInfo = false;
    bool _cancelled = false;
};

} // namespace rb
