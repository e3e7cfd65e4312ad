#pragma once

namespace rb {

// The test and marketing mode: the plain level list is played by level number and no level is
// locked. Set once from the remote record when the hub is created; the catalogue reads it.
inline bool UnlockedBuild = false;

} // namespace rb
