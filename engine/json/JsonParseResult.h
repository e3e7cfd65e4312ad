#pragma once

#include "engine/json/JsonValue.h"

#include <string>

namespace rb {

// The outcome of JsonDeserialize: a value, or an error message and a null value.
struct JsonParseResult {
    JsonValue value;
    std::string error;

    bool IsOk() const { return error.empty(); }
};

} // namespace rb
