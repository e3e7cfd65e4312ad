#pragma once

#include "engine/scene/FieldCodec.h"

#include <utility>

namespace rb {

// What a mark of the level strip stands for.
enum class LevelMarkState { Future = 0, Completed = 1, Next = 2 };
template <> struct EnumNames<LevelMarkState> {
    static constexpr std::pair<const char*, LevelMarkState> values[] = {
        {"Future", LevelMarkState::Future},
        {"Completed", LevelMarkState::Completed},
        {"Next", LevelMarkState::Next}};
};

} // namespace rb
