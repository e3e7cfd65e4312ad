#pragma once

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
};

} // namespace rb
