/*
 * Adds up frame time while started; stopping resets it to zero.
 */
#include "blocks/CompleteAfterTime.h"

#include "engine/time/Time.h"

namespace rb {

void CompleteAfterTime::Update() {
    if (_started) _timer += Time::DeltaTime();
}

} // namespace rb
