#include "screens/TextBaloon.h"

#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace rb {

float TextBaloon::PopScale(float s) {
    if (s <= 0) return 0;
    return (0.04f - 0.04f / s) * std::sin(25 * s) + 1;
}

void TextBaloon::ShowText(std::u16string_view text, float share) {
    TextRenderer* renderer = txt.Get();
    if (!renderer) return;
    // NaN (a zero time at its start) counts as nothing shown.
    share = share > 0 ? std::min(share, 1.f) : 0.f;
    const auto shown = static_cast<size_t>(std::floor(share * static_cast<float>(text.size())));
    renderer->SetText(text.substr(0, shown));
}

} // namespace rb
