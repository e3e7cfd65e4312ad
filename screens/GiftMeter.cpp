#include "screens/GiftMeter.h"

#include <cmath>

namespace rb {

GiftMeter GiftMeter::For(int nextLevelNumber, int giftPerLevel) {
    const int g = giftPerLevel >= 1 ? giftPerLevel : kDefaultGiftPerLevel;
    // In 64 bits: n − 2 must not overflow for a stored number near the int limits.
    const long long n = nextLevelNumber;
    GiftMeter meter;
    meter._start_progress = static_cast<float>((n - 2) % g) / static_cast<float>(g);
    const long long r = (n - 1) % g;
    meter._isGiftReady = r == 0;
    meter._end_progress = meter._isGiftReady ? 1.f : static_cast<float>(r) / static_cast<float>(g);
    const int k = static_cast<int>((n - 2) / g % kPictureCount);
    meter.picture = k < 0 ? k + kPictureCount : k; // a number below 2 (never shown after a win)
    return meter;
}

int GiftMeter::Percent(float share) { return static_cast<int>(std::nearbyint(share * 100.f)); }

} // namespace rb
