#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rb {

// Little-endian writes into a growing byte buffer; the counterpart of ByteReader.
class ByteWriter {
public:
    void WriteU8(std::uint8_t value) { bytes.push_back(value); }
    void WriteI32(std::int32_t value);
    void WriteI64(std::int64_t value);
    void WriteF32(float value);
    // The byte count as a 7-bit variable-length integer, then the bytes.
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    void WriteLittleEndian(std::uint64_t value, int byteCount);

    std::vector<std::uint8_t> bytes;
};

} // namespace rb
