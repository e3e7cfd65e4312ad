/*
 * Keeps a running average of the acceleration and takes a large gap between it and the current
 * reading as a shake, raising OnShake once.
 */
#include "blocks/ShakeDetector.h"

#include "engine/input/DesktopGestures.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace rb {

void ShakeDetector::Start() {
    // Squared so that Update can compare squared lengths: 2 becomes 4.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    // The defaults close about 1/60 of the gap per update.
    lowPassFilterFactor =
        lowPassKernelWidthInSeconds > 0 ? accelerometerUpdateInterval / lowPassKernelWidthInSeconds : 1;
    // Starting from the current reading keeps steady gravity from looking like a shake.
    lowPassValue = Input::Acceleration();
}

void ShakeDetector::Update() {
    Vec3 a = Input::Acceleration();
    lowPassValue = lowPassValue + (a - lowPassValue) * std::clamp(lowPassFilterFactor, 0.f, 1.f);
    if ((a - lowPassValue).SqrLength() >= shakeDetectionThreshold || DesktopGestures::WasShakeThisFrame())
        Shake();
}

void ShakeDetector::Shake() {
    if (_completed) return;
    _completed = true;
    OnShake.Invoke();
}

} // namespace rb
