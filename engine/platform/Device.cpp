#include "engine/platform/Device.h"

#include "engine/log/Log.h"

namespace rb {

namespace {

struct DeviceRequests {
    bool keepScreenAwake = false;
    int targetFrameRate = 0;
};

DeviceRequests& Requests() {
    static DeviceRequests requests;
    return requests;
}

} // namespace

void Device::SetKeepScreenAwake(bool keepAwake) {
    Requests().keepScreenAwake = keepAwake;
    Log::Info("keep screen awake: %s", keepAwake ? "on" : "off");
}

bool Device::IsKeepingScreenAwake() { return Requests().keepScreenAwake; }

void Device::SetTargetFrameRate(int framesPerSecond) {
    Requests().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0;
    Log::Info("target frame rate: %d", Requests().targetFrameRate);
}

int Device::TargetFrameRate() { return Requests().targetFrameRate; }

void Device::ReleaseUnusedAssets() {}

} // namespace rb
