#pragma once

namespace rb {

// The gift screen's meter, derived each time from the number of the next level: every
// giftPerLevel first wins fill one gift, and the gift's picture moves on after each one.
struct GiftMeter {
    static constexpr int kDefaultGiftPerLevel = 9;
    static constexpr int kPictureCount = 8;

    float _start_progress = 0; // the share before this win
    float _end_progress = 0;   // the share after it; 1 when the gift is ready
    bool _isGiftReady = false;
    int picture = 0; // index of "gift_icons/gift{0}"

    // n is the number the game shows for the next level (it already counts this win); remainders and
    // quotients truncate toward zero. A giftPerLevel below 1 counts as the default.
    static GiftMeter For(int nextLevelNumber, int giftPerLevel);
    // The share as a whole percentage, halves to the even number.
    static int Percent(float share);
};

} // namespace rb
