#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Input.h"
#include "engine/platform/PointerRouter.h"
#include "engine/render/detail/GpuDevice.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace rb {

namespace {
// Room left above a fitted window for the window manager's title bar.
constexpr int kTitleBarAllowance = 64;

// SDL falls back to its invisible drivers when there is no display; those count only when asked for.
bool HasDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

bool KeyFor(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_LEFT:
        key = Key::Left;
        return true;
    case SDLK_RIGHT:
        key = Key::Right;
        return true;
    case SDLK_UP:
        key = Key::Up;
        return true;
    case SDLK_DOWN:
        key = Key::Down;
        return true;
    case SDLK_SPACE:
        key = Key::Space;
        return true;
    case SDLK_ESCAPE:
        key = Key::Escape;
        return true;
    case SDLK_LGUI:
        key = Key::LeftCommand;
        return true;
    default:
        return false;
    }
}
} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    PointerRouter pointers;
    bool headless = false;
};

Window::Window(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (settings.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches are handled as touches; SDL must not also turn them into mouse events or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL video and the GL driver stay loaded for the whole process once started: reloading
    // them per window is slow, and a driver unloaded mid-run hides its allocations' origin from
    // the leak checker (so its suppressions cannot match).
    static bool started = false;
    if (!started) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("cannot load OpenGL: ") + SDL_GetError();
            return nullptr;
        }
        started = true;
    }
    if (!settings.headless && !HasDisplay()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.headless)
        flags |= SDL_WINDOW_HIDDEN;
    else if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    WindowSettings sized = settings;
    if (SDL_Rect desktop; !settings.headless && SDL_GetDisplayUsableBounds(0, &desktop) == 0)
        sized = settings.FittedInside(desktop.w, desktop.h - kTitleBarAllowance);
    auto impl = std::make_unique<Impl>();
    impl->headless = settings.headless;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    sized.width, sized.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync && !settings.headless ? 1 : 0);
    Accelerometer::Open();
    gpu::ContextCreated();
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    window->UpdateSize();
    return window;
}

Window::~Window() {
    Accelerometer::Close();
    gpu::ContextDestroyed();
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(impl->window, &width, &height);
    Input::SetScreenSize(width, height);
}

bool Window::PollEvents() {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(impl->window, &windowWidth, &windowHeight);
    // Mouse coordinates are window points, y down; fingers are pixels, y up.
    auto fromMouse = [&](int x, int y) {
        const float sx = float(width) / float(std::max(windowWidth, 1)),
                    sy = float(height) / float(std::max(windowHeight, 1));
        return Vec2{float(x) * sx, float(height) - float(y) * sy};
    };
    auto fromTouch = [&](float x, float y) { return Vec2{x * float(width), (1 - y) * float(height)}; };
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Engine::Instance().SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Engine::Instance().SetPaused(false);
            break;
        // Mouse events SDL made up from touches are dropped: the touches themselves arrive.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                impl->pointers.MouseDown(fromMouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                impl->pointers.MouseMove(fromMouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                impl->pointers.MouseUp(fromMouse(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            impl->pointers.TouchDown(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            impl->pointers.TouchMove(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            impl->pointers.TouchUp(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            if (KeyFor(e.key.keysym.sym, key)) Input::SetKey(key, e.type == SDL_KEYDOWN);
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
            break;
        }
        default:
            break;
        }
    }
    Accelerometer::Poll();
    return running;
}

void Window::Present() {
    SDL_GL_SwapWindow(impl->window);
    // Off screen the swap is no swap, so the software driver never ends the frame and keeps every
    // frame's draw data; finishing here holds memory flat over long runs.
    if (impl->headless) gpu::Finish();
}

} // namespace rb
