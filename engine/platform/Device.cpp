/*
 * Holds the latest request in one process-wide flag, false until set; repeating a value logs it
 * again.
 */
#include "engine/platform/Device.h"

#include "engine/log/Log.h"

namespace rb {

namespace {
bool keepScreenAwake = false;
} // namespace

void Device::SetKeepScreenAwake(bool keepAwake) {
    keepScreenAwake = keepAwake;
    Log::Info("keep screen awake: {}", keepAwake ? "on" : "off");
}

bool Device::IsKeepingScreenAwake() { return keepScreenAwake; }

} // namespace rb
