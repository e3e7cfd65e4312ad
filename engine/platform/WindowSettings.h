#pragma once

#include <algorithm>
#include <string>

namespace rb {

struct WindowSettings {
    std::string title = "riddlebox";
    int width = 640; // pixels
    int height = 1136;
    // No display: SDL's offscreen video driver, rendering with Mesa's software GL.
    bool headless = false;
    bool resizable = true;
    bool vsync = true;

    // These settings with the size scaled down, keeping its aspect, to fit maxWidth x maxHeight; never
    // scaled up.
    WindowSettings FittedInside(int maxWidth, int maxHeight) const {
        WindowSettings fitted = *this;
        if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) return fitted;
        const double scale = std::min(double(maxWidth) / width, double(maxHeight) / height);
        fitted.width = std::max(1, static_cast<int>(width * scale));
        fitted.height = std::max(1, static_cast<int>(height * scale));
        return fitted;
    }
};

} // namespace rb
