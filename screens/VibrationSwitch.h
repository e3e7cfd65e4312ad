#pragma once

#include "engine/events/Subscription.h"

namespace rb {

class Toggle;

// A settings switch bound to the stored vibration flag.
// Shows the stored flag on the switch.
void ShowStoredVibration(Toggle& toggle);
// Stores and saves every new state of the switch while the subscription lives.
Subscription StoreVibrationOnToggle(Toggle& toggle);

} // namespace rb
