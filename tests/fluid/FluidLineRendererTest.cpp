// The fluid line overlay drawn through Mesa's software GL, and the level setting that turns it on.
#include "fluid/FluidLineRenderer.h"

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "fluid/FluidGPU.h"
#include "fluid/FluidGPULineRenderer.h"
#include "fluid/FluidLineRendererSettings.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <cmath>

using namespace rb;
using rb::testing::FluidWorldFixture;

namespace {

// The two colours differ in red and green, so a pixel tells which part of the overlay drew it.
const Color kParticles{1, 0, 0, 1}, kConnections{0, 1, 0, 1};

class FluidLineRendererTest : public FluidWorldFixture {
protected:
    // A camera showing 160 x 284 world units, one unit per pixel, with the overlay.
    FluidLineRenderer& MakeOverlay() {
        // The orthographic size is half the visible height, 284 / 2 = 142, which gives one unit
        // per pixel in a window 284 high.
        Object* eye = scene->CreateObject("Camera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 142;
        camera->backgroundColor = Color::Black();
        auto* overlay = eye->AddComponent<FluidLineRenderer>();
        overlay->particlesColor = kParticles;
        overlay->connectionsColor = kConnections;
        overlay->particleRadius = 3;
        return *overlay;
    }
    // Two particles 40 apart, one neighbour pair, at pixel centres.
    void MakePair() {
        FluidSimulationPars pars = QuietParameters(4);
        // The interaction radius must exceed the distance of 40, or the two would not be
        // neighbours and there would be no midpoint or line to draw.
        pars.h = 50;
        Fluid& fluid = MakeFluid(pars);
        fluid.AddParticle({-20.5f, 0.5f}, {0, 0}, 0, false);
        fluid.AddParticle({19.5f, 0.5f}, {0, 0}, 0, false);
    }
    // Returns null after recording a failure, so each caller asserts the result before drawing.
    // The caller owns the window and must keep it for as long as it draws and reads pixels.
    static std::unique_ptr<Window> OpenWindow() {
        WindowSettings settings;
        settings.headless = true;
        settings.width = 160;
        settings.height = 284;
        std::string error;
        std::unique_ptr<Window> window = Window::Open(settings, error);
        EXPECT_TRUE(window) << error;
        RegisterRenderComponents();
        return window;
    }
    // The pixel whose centre is world (x, y); rows count from the top.
    static Color At(const Bitmap& image, float x, float y) {
        // World (-20.5, 0.5) falls in column floor(59.5) = 59 and row floor(141.5) = 141.
        // Half-unit coordinates sit at pixel centres, clear of rounding at the edges.
        return image.GetPixel(int(std::floor(x + 80)), int(std::floor(142 - y)));
    }
};

// Three switches and the colour expected at one sample point for each part they control.
struct OverlayCase {
    bool particles, midpoints, connections;
    Color atParticle, atMidpoint, onLine;
};

TEST_F(FluidLineRendererTest, SquaresAtParticlesAndMidpointsAndALinePerPairEachSwitchable) {
    std::unique_ptr<Window> window = OpenWindow();
    ASSERT_TRUE(window);
    const Color none = Color::Black();
    const OverlayCase cases[] = {
        {true, true, true, kParticles, kParticles, kConnections},
        {true, false, true, kParticles, none, kConnections},
        {false, true, false, none, kParticles, none},
        {true, true, false, kParticles, kParticles, none},
    };
    FluidLineRenderer& overlay = MakeOverlay();
    MakePair();
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.particles << c.midpoints << c.connections);
        overlay.DrawParticles = c.particles;
        overlay.DrawNeighboursParticles = c.midpoints;
        overlay.DrawConnections = c.connections;
        // The same overlay and particles serve every case, so each frame must follow the switches
        // as they are now and keep nothing from the case before.
        runner.Step();
        Bitmap frame;
        ASSERT_TRUE(Render::ReadPixels(frame));
        // Blue is left out because no expected colour contains it.
        auto expect = [](Color actual, Color expected) {
            EXPECT_NEAR(actual.r, expected.r, 0.02f);
            EXPECT_NEAR(actual.g, expected.g, 0.02f);
        };
        // Inside the 6-pixel squares, a row above the line.
        expect(At(frame, -22.5f, 1.5f), c.atParticle);
        // The midpoint is (-20.5 + 19.5) / 2 = -0.5.
        expect(At(frame, -0.5f, 1.5f), c.atMidpoint);
        // Nine units from the right particle and eleven from the midpoint, beyond both squares'
        // reach of 3, so only the line can colour it.
        expect(At(frame, 10.5f, 0.5f), c.onLine);
        // Ten rows above the line nothing is drawn, whatever the switches say.
        expect(At(frame, 10.5f, 10.5f), none);
    }
}

TEST_F(FluidLineRendererTest, TheComputeFluidsOverlayDrawsADiamondPerParticle) {
    std::unique_ptr<Window> window = OpenWindow();
    ASSERT_TRUE(window);
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 142;
    camera->backgroundColor = Color::Black();
    auto* fluid = scene->CreateObject("GpuFluid")->AddComponent<FluidGPU>();
    fluid->simulationPars.capacity = 2;
    auto* overlay = eye->AddComponent<FluidGPULineRenderer>();
    overlay->fluid = fluid;
    overlay->particlesColor = kParticles;
    overlay->particleRadius = 6;
    // Lets the fluid start with its capacity before a particle is added.
    runner.Step();
    fluid->AddParticle({-20.5f, 0.5f}, {0, 0}, 0);
    runner.Step(); // no time step and no gravity: it stays where it was put
    Bitmap frame;
    ASSERT_TRUE(Render::ReadPixels(frame));
    EXPECT_EQ(At(frame, -20.5f, 0.5f), kParticles);
    EXPECT_EQ(At(frame, -16.5f, 0.5f), kParticles) << "a corner 6 pixels out along each axis";
    // A point is inside when its distances along the two axes add up to at most 6: (4, 0) is in,
    // while (4, 4) adds up to 8 and is out.
    EXPECT_EQ(At(frame, -16.5f, 4.5f), Color::Black()) << "but not the square's corner";
}

TEST_F(FluidLineRendererTest, ALevelSettingTurnsTheOverlayOnInItsColourAndOffAgain) {
    // This test opens no window, so it registers the components itself.
    RegisterRenderComponents();
    FluidLineRenderer& overlay = MakeOverlay();
    overlay.SetEnabled(false);
    // The object is active, so the setting takes effect as soon as it is added, without a step.
    scene->CreateObject("OtherLevelPart")->AddComponent<FluidLineRendererSettings>();
    EXPECT_TRUE(overlay.IsEnabled());
    Object* level = scene->CreateObject("Level");
    // Kept inactive so that the colour is set before the setting takes effect.
    level->SetActive(false);
    auto* settings = level->AddComponent<FluidLineRendererSettings>();
    settings->color = {0, 0, 1, 1};
    level->SetActive(true);
    EXPECT_TRUE(overlay.IsEnabled());
    EXPECT_EQ(overlay.particlesColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(overlay.connectionsColor, (Color{0, 0, 1, 1}));
    // The last change wins: the settings are not counted against each other.
    settings->SetEnabled(false); // off, even though another part of the level turned it on
    EXPECT_FALSE(overlay.IsEnabled());
}

} // namespace
