#pragma once

#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// The bytes of one content file, for data a component decodes itself (shape files, tables).
class ByteAsset {
public:
    // By content path with its extension ("shapes/cup.bytes"); shared while in use. Null with a message.
    static std::shared_ptr<const ByteAsset> Load(std::string_view path, std::string& error);

    const std::string& Path() const { return path; }
    const std::vector<uint8_t>& Bytes() const { return bytes; }

private:
    ByteAsset() = default;
    std::string path;
    std::vector<uint8_t> bytes;
};

// A byte-asset field names the file by content path: "shapes/cup.bytes"; null for none.
template <> struct FieldCodec<std::shared_ptr<const ByteAsset>> {
    static bool Read(const DataNode& n, std::shared_ptr<const ByteAsset>& out, LoadContext& ctx);
};

} // namespace rb
