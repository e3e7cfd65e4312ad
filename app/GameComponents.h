#pragma once

namespace rb {

// Every kind of component the game's scene files may use: the game, its tools and the tests that
// play the real content register them here, so each builds a scene exactly as the others do.
void RegisterGameComponents();

} // namespace rb
