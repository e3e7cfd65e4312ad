#pragma once

#include "engine/json/JsonParseResult.h"

#include <string_view>

namespace rb {

inline constexpr int kMaxJsonDepth = 256;

// Reads one JSON document. Never throws; a refusal comes back as a message with the line and column
// or the member path.
//
// Numbers follow the publisher SDK's rule: a number whose text contains "." is a double, any other
// number is a 64-bit integer. A number without "." that is no 64-bit integer ("1e3", "1E-2",
// "9223372036854775808") refuses the document: a double there would break what readers rely on (no "."
// means an integer) and could silently lose digits, so the writer is told to spell it either way.
//
// Also refused: duplicate keys in one object (which one was meant is unknowable), nesting deeper
// than kMaxJsonDepth, and anything that is not strict JSON (comments, trailing commas, trailing text).
JsonParseResult JsonDeserialize(std::string_view text);

} // namespace rb
