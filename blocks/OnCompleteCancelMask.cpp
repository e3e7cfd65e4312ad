#include "blocks/OnCompleteCancelMask.h"

namespace rb {

// TODO: cancel the masks of its masked sprite and masked text once masks exist; no object can
// carry one before then, so there is nothing to lift.
void OnCompleteCancelMask::OnLevelCompleted() {}

} // namespace rb
