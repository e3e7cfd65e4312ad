#pragma once

#include "core/HueInteval.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

// A level-authoring aid that picks background colours. At run time it changes nothing;
// OnSettingsEdited is what an authoring tool calls after its settings change.
class ColorSchemeManager : public Component {
public:
    std::shared_ptr<Material> topMat;
    std::shared_ptr<Material> bottomMat;
    std::vector<Color> bottomColors;
    Color mainColor = Color::White();
    Color bottomColor = Color::White(); // kept for scenes; nothing reads it
    std::vector<HueInteval> _topIntervals{{0, 30}, {150, 360}};
    std::vector<HueInteval> _noIntervals{{0, 360}};
    std::vector<HueInteval> _bottomIntervals{{0, 30}, {180, 360}};
    int _lastSeed = 0;
    int seed = 0;

    // ((h + add) mod 360) / 360.
    static float AddHue(int h, int add);
    // The same seed keeps the authored colours; a new one picks random colours.
    void OnSettingsEdited();

private:
    void SetTopColor(const Color& color);
    void SetBottomColor(const Color& color);
};

} // namespace rb
