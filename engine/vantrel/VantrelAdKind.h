#pragma once

namespace rb {

// The full-screen advert on show, if any.
enum class VantrelAdKind { None, Interstitial, Rewarded };

} // namespace rb
