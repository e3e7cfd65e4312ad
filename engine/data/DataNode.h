#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Read-only view of one value in a scene, prefab or other data file. Cheap to copy; valid while
// the document it came from is alive.
class DataNode {
public:
    enum class Kind { Missing, Null, Bool, Integer, Real, String, Array, Object };

    DataNode() = default;
    explicit DataNode(const void* document) : value(document) {}

    Kind GetKind() const;
    bool IsMissing() const { return GetKind() == Kind::Missing; }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Real; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const;
    int64_t AsInt() const;
    double AsDouble() const;
    std::string AsString() const;

    size_t Size() const;
    DataNode operator[](size_t index) const;
    // Missing when absent.
    DataNode Member(std::string_view key) const;
    std::vector<std::string> MemberNames() const;

    // "the string \"5\"", "the number 2.5", "an array of 3 items": for error messages.
    std::string Describe() const;

private:
    const void* value = nullptr;
};

// Owns a parsed data document; the root is a DataNode into it.
class DataDocument {
public:
    DataDocument();
    ~DataDocument();
    DataDocument(DataDocument&&) noexcept;
    DataDocument& operator=(DataDocument&&) noexcept;

    // Parses JSON text; on failure returns false and sets error (with the line and column).
    bool Parse(std::string_view text, std::string& error);
    DataNode Root() const;

private:
    struct Impl;
    Impl* impl;
};

} // namespace rb
