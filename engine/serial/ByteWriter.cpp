/*
 * Every multi-byte number goes through one loop that emits the lowest byte first, so the output
 * does not depend on the byte order of the host.
 */
#include "engine/serial/ByteWriter.h"

#include <bit>
#include <cassert>

namespace rb {

void ByteWriter::WriteLittleEndian(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::WriteI32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
void ByteWriter::WriteI64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
void ByteWriter::WriteF32(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }

void ByteWriter::WriteString(std::string_view text) {
    assert(text.size() <= 0x7FFFFFFF);
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // A length of 300 becomes AC 02: its low seven bits 0x2C with the continue bit set, then 300
    // >> 7 = 2.
    while (length >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace rb
