/*
 * Exercises the SDL window with and without a display. One test runs hundreds of complete frames
 * and compares the live heap before and after, to catch memory that builds up frame by frame. The
 * others push events into SDL's queue to see which ones end the loop, open a visible window with
 * the display variables cleared, and check how window sizes are fitted to a desktop. Those that
 * need a window open a small headless one through a shared helper.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <malloc.h>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That query sits in
// a nested #if because a preprocessor without it could not parse the call.
#define RB_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RB_ASAN 1
#endif
#endif
#ifdef RB_ASAN
// The sanitizer runtime's own count; g++ ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace rb;

namespace {

// Bytes the process holds on the heap now, freed blocks not counted (the sanitizer's quarantine
// would otherwise hide or fake growth).
size_t LiveHeapBytes() {
#ifdef RB_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // The fields of mallinfo2 are size_t, whereas the older mallinfo has int fields that wrap on
    // large heaps.
    return mallinfo2().uordblks;
#endif
}

// The software GL driver behind the headless window keeps every frame's draw data until the frame
// is finished, so a long headless run must not grow.
TEST(HeadlessWindowTest, LongRunKeepsMemoryFlat) {
    HeadlessRunner runner;
    RegisterRenderComponents();
    WindowSettings settings;
    settings.headless = true;
    settings.width = 160;
    settings.height = 284;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    Render::Instance();

    Scene* scene = Engine::Instance().Scenes().CreateScene("Frames");
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 284;
    auto white = Texture::Create(1, 1);
    white->SetPixel(0, 0, Color::White());
    for (int i = 0; i < 20; ++i) {
        Object* square = scene->CreateObject("Square");
        square->GetTransform().SetLocalPosition({float(i * 12 - 120), float(i * 20 - 200), 0});
        square->GetTransform().SetLocalScale({40, 40, 1});
        square->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(white, SpriteSettings{});
    }

    // Each round polls, steps and presents like a running game. Present has to be part of it,
    // since it finishes the frame and so lets the driver release the draw data.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            window->PollEvents();
            runner.Step();
            window->Present();
        }
    };
    frames(100); // caches and pools settle
    const size_t before = LiveHeapBytes();
    frames(600);
    const size_t after = LiveHeapBytes();
    // The sizes are unsigned, so a heap that shrank would wrap to a huge number without this
    // check.
    const size_t growth = after > before ? after - before : 0;
    // The limit is 8 MiB, or 8388608 / 600, about 14 KB a frame: small one-off allocations pass, a
    // steady loss of each frame's data does not.
    EXPECT_LT(growth, size_t{8} << 20) << "grew " << growth / 1024 << " KiB over 600 frames";
}

} // namespace

#include <SDL2/SDL.h>
#include <cstdlib>

namespace {

// A fatal ASSERT cannot be used in a function that returns a value, so a failed open is recorded
// and null is returned. Callers must check the window before using it.
std::unique_ptr<Window> OpenHeadless() {
    WindowSettings settings;
    settings.headless = true;
    settings.width = 64;
    settings.height = 64;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    EXPECT_TRUE(window) << error;
    return window;
}

TEST(WindowTest, EscapeAndClosingTheWindowAskToQuit) {
    HeadlessRunner runner;
    std::unique_ptr<Window> window = OpenHeadless();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->PollEvents());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again
    // below. A result of 1 means that the event was queued and not filtered out.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_TRUE(window->PollEvents()) << "other keys play on";
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_FALSE(window->PollEvents());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_FALSE(window->PollEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->PollEvents());
}

// Restores the environment variables it clears.
class ClearedEnvironment {
public:
    explicit ClearedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied into a string before unsetenv, because the pointer from getenv
            // may not stay valid after it. A variable that was not set is stored as nullopt, which
            // keeps it apart from one set to an empty string.
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
    }
    ~ClearedEnvironment() {
        // Only variables that had a value are written back; the 1 lets setenv overwrite whatever
        // is there by now.
        for (const auto& [name, value] : saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(WindowTest, AVisibleWindowWithoutADisplayIsRefused) {
    HeadlessRunner runner;
    // Declared as a named local so that the variables stay cleared for both opens and come back
    // when the test ends, also after a failure.
    ClearedEnvironment noDisplay({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    std::string error;
    EXPECT_EQ(Window::Open(WindowSettings{}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_TRUE(OpenHeadless()) << "headless needs none";
}

// The default size is 640 × 1136 and fractions are dropped. At a height of 1080 the width is 640 ×
// 1080 / 1136, about 608.5, giving 608; at a width of 300 the height is 1136 × 300 / 640 = 532.5,
// giving 532.
TEST(WindowTest, AWindowTooBigForTheDesktopShrinksKeepingItsAspect) {
    struct Case {
        int maxWidth, maxHeight;
        int width, height;
    };
    const Case cases[] = {
        {1920, 1080, 608, 1080}, // 1136 high does not fit: scaled to the height
        {1920, 1200, 640, 1136}, // fits: unchanged
        {300, 2000, 300, 532},   // too narrow: scaled to the width
        {3840, 2160, 640, 1136}, // never enlarged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxWidth << "x" << c.maxHeight);
        const WindowSettings fitted = WindowSettings{}.FittedInside(c.maxWidth, c.maxHeight);
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
    }
}

} // namespace
