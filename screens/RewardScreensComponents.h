#pragma once

namespace rb {

// Registers the gift screen and the daily bonus with its boxes for scene files.
void RegisterRewardScreensComponents();

} // namespace rb
