/*
 * Reads a JsonValue through its variant. The typed accessors share Get, which checks the kind
 * held, while Find and Describe may be called on a value of any kind.
 */
#include "engine/json/JsonValue.h"

#include <cassert>
#include <charconv>

namespace rb {

template <class T> const T& JsonValue::Get() const {
    // Static because the accessors return references: the fallback must outlive the call. With
    // asserts compiled out, a read of the wrong kind ends up here.
    static const T fallback{};
    const T* found = std::get_if<T>(&value);
    assert(found && "JsonValue read as the wrong kind");
    return found ? *found : fallback;
}

bool JsonValue::AsBool() const { return Get<bool>(); }
int64_t JsonValue::AsInt() const { return Get<int64_t>(); }
const std::string& JsonValue::AsString() const { return Get<std::string>(); }
const JsonValue::Array& JsonValue::AsArray() const { return Get<Array>(); }
const JsonValue::Object& JsonValue::AsObject() const { return Get<Object>(); }

// Widening rounds integers beyond 2^53 that a double cannot hold: 9007199254740993 becomes
// 9007199254740992.
double JsonValue::AsDouble() const {
    if (IsInt()) return static_cast<double>(AsInt());
    return Get<double>();
}

// A linear scan where the first match wins. The pointer refers into this value, so it must not be
// used after the object is changed or destroyed.
const JsonValue* JsonValue::Find(std::string_view key) const {
    const Object* object = std::get_if<Object>(&value);
    if (!object) return nullptr;
    for (const Member& member : *object) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

std::string JsonValue::Describe() const {
    // Long remote texts would drown the message they appear in.
    constexpr size_t kMaxShownChars = 60;
    switch (GetType()) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return AsBool() ? "true" : "false";
    case Type::Int:
        return "the integer " + std::to_string(AsInt());
    case Type::Double: {
        char text[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, which fits in 32 chars. It adds no terminator, hence the end pointer below.
        const std::to_chars_result end = std::to_chars(text, text + sizeof text, AsDouble());
        return "the number " + std::string(text, end.ptr);
    }
    case Type::String: {
        const std::string& text = AsString();
        if (text.size() <= kMaxShownChars) return "the string \"" + text + "\"";
        size_t cut = kMaxShownChars;
        // text[cut] is the first byte dropped; a continuation byte there means the cut splits a
        // character. With a two-byte character at bytes 59 and 60, cut steps back to 59 and the
        // whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // UTF-8 boundary
        return "the string \"" + text.substr(0, cut) + "...\"";
    }
    case Type::Array:
        return "an array";
    case Type::Object:
        return "an object";
    }
    return "?";
}

} // namespace rb
