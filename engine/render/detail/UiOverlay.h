#pragma once

#include "engine/ui/UiDrawList.h"

#include <vector>

namespace rb {
class MaterialPropertyBlock;
} // namespace rb

namespace rb::detail {

// Draws the UI's canvas lists over the current target, in screen pixels, in list order. The
// renderer calls this after every camera has drawn.
void DrawUiOverlay(const std::vector<UiDrawList>& lists, const MaterialPropertyBlock& globals);

} // namespace rb::detail
