#pragma once

namespace rb {

// How a tween with several plays starts its next one.
enum class LoopMode {
    Restart,  // every play runs from `from` to `to`
    PingPong, // plays alternate direction; each play is one leg
};

} // namespace rb
