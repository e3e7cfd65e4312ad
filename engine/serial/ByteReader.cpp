/*
 * Decodes little-endian values while keeping one sticky error. The fixed-size reads go through
 * Take, which checks the bytes left before offset moves; ReadString builds its length from ReadU8
 * calls and then checks it itself.
 */
#include "engine/serial/ByteReader.h"

#include <bit>
#include <type_traits>

namespace rb {

namespace {
template <class T> T LoadLittleEndian(const std::uint8_t* p) {
    std::uint64_t value = 0;
    // Shifting byte by byte makes the result independent of the host's byte order and alignment:
    // 2C 01 00 00 gives 300.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= std::uint64_t(p[i]) << (8 * i);
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(static_cast<std::uint32_t>(value));
    else
        return static_cast<T>(value);
}
} // namespace

bool ByteReader::Take(std::size_t count, const char* what) {
    if (failed) return false;
    if (count > Remaining()) {
        Fail(std::string("the data ends inside ") + what);
        return false;
    }
    return true;
}

std::uint8_t ByteReader::ReadU8() {
    if (!Take(1, "a byte")) return 0;
    return bytes[offset++];
}

std::int32_t ByteReader::ReadI32() {
    if (!Take(4, "a 32-bit integer")) return 0;
    auto value = LoadLittleEndian<std::int32_t>(bytes.data() + offset);
    offset += 4;
    return value;
}

std::int64_t ByteReader::ReadI64() {
    if (!Take(8, "a 64-bit integer")) return 0;
    auto value = LoadLittleEndian<std::int64_t>(bytes.data() + offset);
    offset += 8;
    return value;
}

float ByteReader::ReadF32() {
    if (!Take(4, "a float")) return 0;
    float value = LoadLittleEndian<float>(bytes.data() + offset);
    offset += 4;
    return value;
}

std::string ByteReader::ReadString(std::size_t maxBytes) {
    const std::size_t start = offset;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) {
            FailAt(start, "a string length takes more than 5 bytes");
            return {};
        }
        const std::uint8_t part = ReadU8();
        // A failed ReadU8 returns 0, which would otherwise pass for the last length group.
        if (failed) return {};
        // Seven bits per byte, low group first: AC 02 gives 44 + (2 << 7) = 300.
        length |= std::uint64_t(part & 0x7F) << (7 * i);
        if (!(part & 0x80)) break;
    }
    // Five groups hold 35 bits, so a length can exceed this limit without a sixth byte.
    if (length > 0x7FFFFFFF) {
        FailAt(start, "a string length is over 2^31 - 1");
        return {};
    }
    // Checked before the string is made, so a bad length can't cause a huge allocation; the error
    // points at the length prefix.
    if (length > maxBytes || length > Remaining()) {
        FailAt(start, "a string of " + std::to_string(length) + " bytes is longer than " +
                          (length > maxBytes ? "allowed here (" + std::to_string(maxBytes) + ")"
                                             : "the " + std::to_string(Remaining()) + " bytes left"));
        return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes.data() + offset), length);
    offset += length;
    return text;
}

void ByteReader::Fail(const std::string& message) { FailAt(offset, message); }

void ByteReader::FailAt(std::size_t at, const std::string& message) {
    // Keeps the first error, since later ones may only follow from it.
    if (failed) return;
    failed = true;
    error = "at byte " + std::to_string(at) + ": " + message;
}

} // namespace rb
