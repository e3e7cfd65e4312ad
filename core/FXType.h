/*
 * Numbers the effect kinds and pairs each value with a text name through EnumNames. The kinds run
 * from 0 to 14 without gaps, so Num doubles as the length of the per-kind arrays in
 * EffectsManager.
 */
#pragma once

#include "engine/scene/FieldCodec.h"

#include <cstdint>

namespace rb {

// The kinds of particle effect the effects service plays. Num counts the kinds; it is not one.
enum class FXType : int32_t {
    Confeti = 0,
    Explosion = 1,
    Sad_emoji = 2,
    Happy_emoji = 3,
    Like_stream = 4,
    Like_explosion = 5,
    Heart_stream = 6,
    Heart_explosion = 7,
    Tears_emoji = 8,
    Stars_explosion = 9,
    Stars_stream = 10,
    Tears_stream = 11,
    Kiss_emoji = 12,
    Explosion2 = 13,
    Clean = 14,
    // A new kind takes the number Num has now and Num moves up by one; kinds beyond Num would fail
    // EffectsManager::IsKind.
    Num = 15,
};

// Each enumerator has its own row, so a new kind needs one here too.
template <> struct EnumNames<FXType> {
    static constexpr std::pair<const char*, FXType> values[] = {
        {"Confeti", FXType::Confeti},
        {"Explosion", FXType::Explosion},
        {"Sad_emoji", FXType::Sad_emoji},
        {"Happy_emoji", FXType::Happy_emoji},
        {"Like_stream", FXType::Like_stream},
        {"Like_explosion", FXType::Like_explosion},
        {"Heart_stream", FXType::Heart_stream},
        {"Heart_explosion", FXType::Heart_explosion},
        {"Tears_emoji", FXType::Tears_emoji},
        {"Stars_explosion", FXType::Stars_explosion},
        {"Stars_stream", FXType::Stars_stream},
        {"Tears_stream", FXType::Tears_stream},
        {"Kiss_emoji", FXType::Kiss_emoji},
        {"Explosion2", FXType::Explosion2},
        {"Clean", FXType::Clean},
        {"Num", FXType::Num},
    };
};

} // namespace rb
