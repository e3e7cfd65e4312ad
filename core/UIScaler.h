#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class CanvasScaler;

// Fits the canvas to the screen once, at its first frame: tall screens (height over width above
// 1.8) match the reference width, the others the reference height.
class UIScaler : public Component {
public:
    std::vector<Handle<Object>> iPhoneXDownPanels; // kept for scenes; nothing moves them

    void Awake() override;
    void Start() override;

private:
    Handle<CanvasScaler> _canvasScaler;
};

} // namespace rb
