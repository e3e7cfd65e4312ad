/*
 * Chooses background colours after a settings edit and pushes them into the shared materials, the
 * top one also into the main camera's background. Comparing seed with _lastSeed decides between
 * authored and random colours.
 */
#include "core/ColorSchemeManager.h"

#include "engine/random/Random.h"
#include "engine/render/Camera.h"

namespace rb {

float ColorSchemeManager::AddHue(int h, int add) {
    // Adding 360 before the second mod handles negative sums: h 10 and add -30 give -20, then 340.
    const int sum = ((h + add) % 360 + 360) % 360;
    return float(sum) / 360.0f;
}

void ColorSchemeManager::OnSettingsEdited() {
    if (seed == _lastSeed) {
        SetTopColor(mainColor);
        SetBottomColor(bottomColors.empty() ? Color::Black() : bottomColors.back());
    } else if (!_noIntervals.empty()) {
        const HueInteval& range =
            _noIntervals[static_cast<size_t>(Random::Range(0, static_cast<int>(_noIntervals.size())))];
        // The mod folds a hue of 360 back to 0.
        const int hue = Random::Range(range.min, range.max) % 360;
        SetTopColor(Color::FromHSV(float(hue) / 360.0f, 0.3f, 0.77f));
        if (!bottomColors.empty())
            SetBottomColor(
                bottomColors[static_cast<size_t>(Random::Range(0, static_cast<int>(bottomColors.size())))]);
    }
    _lastSeed = seed;
}

void ColorSchemeManager::SetTopColor(const Color& color) {
    // Without a top material the camera background stays as it is too.
    if (!topMat) return;
    topMat->SetColor(color);
    if (Camera* camera = Camera::Main()) camera->backgroundColor = color;
}

void ColorSchemeManager::SetBottomColor(const Color& color) {
    if (bottomMat) bottomMat->SetColor(color);
}

} // namespace rb
