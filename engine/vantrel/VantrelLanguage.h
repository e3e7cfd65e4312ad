#pragma once

#include <cstdint>

namespace rb {

// The SDK's language numbers; the values are the SDK's own and are stored and compared as such.
enum class VantrelLanguage : int32_t {
    Arabic = 1,
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 43,
};

} // namespace rb
