#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rb {

// A parsed JSON value. Integers and doubles are separate kinds (see JsonDeserialize for the rule);
// object members keep the order of the text.
class JsonValue {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };
    struct Member;
    using Array = std::vector<JsonValue>;
    using Object = std::vector<Member>;

    // Defined below Member: the variant's members need it complete.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    JsonValue(int64_t value);
    JsonValue(int value);
    JsonValue(double value);
    JsonValue(std::string value);
    JsonValue(const char* value);
    JsonValue(Array value);
    JsonValue(Object value);

    Type GetType() const { return static_cast<Type>(value.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsInt() const { return GetType() == Type::Int; }
    bool IsDouble() const { return GetType() == Type::Double; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Each accessor expects its own kind (asserted); on another kind it returns false, 0 or empty.
    bool AsBool() const;
    int64_t AsInt() const;
    // An integer is widened, so callers that take either kind of number can use this.
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;

    // The member named key of an object, or nullptr when absent or when this is not an object.
    const JsonValue* Find(std::string_view key) const;

    // The value as it reads in an error message: `the string "5"`, `the integer 3`, `an object`.
    std::string Describe() const;

    bool operator==(const JsonValue&) const = default;

private:
    template <class T> const T& Get() const;

    // Alternatives in the order of Type.
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> value;
};

struct JsonValue::Member {
    std::string key;
    JsonValue value;

    bool operator==(const Member&) const = default;
};

inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : value(value) {}
inline JsonValue::JsonValue(int64_t value) : value(value) {}
inline JsonValue::JsonValue(int value) : value(int64_t{value}) {}
inline JsonValue::JsonValue(double value) : value(value) {}
inline JsonValue::JsonValue(std::string value) : value(std::move(value)) {}
inline JsonValue::JsonValue(const char* value) : value(std::string(value)) {}
inline JsonValue::JsonValue(Array value) : value(std::move(value)) {}
inline JsonValue::JsonValue(Object value) : value(std::move(value)) {}

} // namespace rb
