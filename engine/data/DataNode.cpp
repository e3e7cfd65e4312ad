#include "engine/data/DataNode.h"

#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

namespace rb {

namespace {
// Ordered, so errors and member lists follow the file.
using Json = nlohmann::ordered_json;
const Json* J(const void* p) { return static_cast<const Json*>(p); }
} // namespace

DataNode::Kind DataNode::GetKind() const {
    if (!value) return Kind::Missing;
    switch (J(value)->type()) {
    case Json::value_t::null:
        return Kind::Null;
    case Json::value_t::boolean:
        return Kind::Bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return Kind::Integer;
    case Json::value_t::number_float:
        return Kind::Real;
    case Json::value_t::string:
        return Kind::String;
    case Json::value_t::array:
        return Kind::Array;
    case Json::value_t::object:
        return Kind::Object;
    default:
        return Kind::Null;
    }
}

bool DataNode::AsBool() const { return IsBool() && J(value)->get<bool>(); }

int64_t DataNode::AsInt() const {
    if (!IsNumber()) return 0;
    if (J(value)->is_number_unsigned()) {
        uint64_t u = J(value)->get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    if (J(value)->is_number_float()) return static_cast<int64_t>(J(value)->get<double>());
    return J(value)->get<int64_t>();
}

double DataNode::AsDouble() const { return IsNumber() ? J(value)->get<double>() : 0.0; }

std::string DataNode::AsString() const { return IsString() ? J(value)->get<std::string>() : std::string(); }

size_t DataNode::Size() const { return IsArray() || IsObject() ? J(value)->size() : 0; }

DataNode DataNode::operator[](size_t index) const {
    if (!IsArray() || index >= J(value)->size()) return DataNode();
    return DataNode(&(*J(value))[index]);
}

DataNode DataNode::Member(std::string_view key) const {
    if (!IsObject()) return DataNode();
    auto it = J(value)->find(key);
    return it == J(value)->end() ? DataNode() : DataNode(&*it);
}

std::vector<std::string> DataNode::MemberNames() const {
    std::vector<std::string> names;
    if (IsObject())
        for (auto it = J(value)->begin(); it != J(value)->end(); ++it)
            names.push_back(it.key());
    return names;
}

std::string DataNode::Describe() const {
    switch (GetKind()) {
    case Kind::Missing:
        return "nothing";
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return AsBool() ? "true" : "false";
    case Kind::Integer:
    case Kind::Real:
        return "the number " + J(value)->dump();
    case Kind::String:
        return "the string " + J(value)->dump();
    case Kind::Array:
        return Format("an array of {} items", Size());
    case Kind::Object:
        return "an object";
    }
    return "nothing";
}

struct DataDocument::Impl {
    Json json;
};

DataDocument::DataDocument() : impl(new Impl) {}
DataDocument::~DataDocument() { delete impl; }
DataDocument::DataDocument(DataDocument&& o) noexcept : impl(o.impl) { o.impl = new Impl; }
DataDocument& DataDocument::operator=(DataDocument&& o) noexcept {
    std::swap(impl, o.impl);
    return *this;
}

bool DataDocument::Parse(std::string_view text, std::string& error) {
    try {
        impl->json = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        error = e.what();
        impl->json = nullptr;
        return false;
    }
}

DataNode DataDocument::Root() const { return DataNode(&impl->json); }

} // namespace rb
