#pragma once

namespace rb {

// A distance link between two particles of one 3D rope, by their positions in its list.
struct RopePointLink {
    int p1 = 0;
    int p2 = 0;
    float restLen = 0;
};

} // namespace rb
