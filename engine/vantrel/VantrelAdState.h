#pragma once

#include "engine/vantrel/VantrelAdKind.h"

#include <string>

namespace rb {

// What the simulated adverts show this frame, for the layer that draws them.
struct VantrelAdState {
    bool bannerShown = false;
    VantrelAdKind showing = VantrelAdKind::None;
    std::string placement; // of the full-screen advert; empty when none
    double secondsLeft = 0;
};

} // namespace rb
