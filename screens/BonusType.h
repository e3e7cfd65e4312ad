/*
 * Pairs each kind of reward with a text name through EnumNames, so a new enumerator needs its own
 * entry in the table.
 */
#pragma once

#include "engine/scene/FieldCodec.h"

#include <utility>

namespace rb {

// What a daily-bonus box gives.
enum class BonusType { Hint = 0, NoxelPoints = 1 };
template <> struct EnumNames<BonusType> {
    static constexpr std::pair<const char*, BonusType> values[] = {{"Hint", BonusType::Hint},
                                                                   {"NoxelPoints", BonusType::NoxelPoints}};
};

} // namespace rb
