#pragma once

#include "app/AppOptions.h"

namespace rb {

// One run of the game as the riddlebox executable makes it: checks the files the options name, opens
// the window, starts the SDK and the first scene, and plays until the window closes, Escape is
// pressed or the frames are done; then saves the progress store.
//
// The first scene: "Boot" starts the game as a player sees it. Any other scene skips the boot, with
// the SDK settled before the scene opens. A scene with a camera of its own is shown alone; one
// without (a level) opens beside the main scene, whose hub then plays it as the current level.
class GameApp {
public:
    static constexpr int kBadUsage = 2;    // an option or a file it names is wrong
    static constexpr int kCannotStart = 1; // no display, no GL, or a scene that does not load

    // The exit status: 0, kBadUsage or kCannotStart, with the reason on stderr.
    static int Run(const AppOptions& options);
};

} // namespace rb
