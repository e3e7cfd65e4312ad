#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rb {

// Little-endian reads over a byte span. Every read is checked against the bytes left; the first
// failure is kept with its offset and every later read returns zero or empty, so a parser can read a
// whole record and check once.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::uint8_t ReadU8();
    std::int32_t ReadI32();
    std::int64_t ReadI64();
    float ReadF32();
    // A length-prefixed string: the byte count as a 7-bit variable-length integer (1 to 5 bytes, low
    // group first), then that many bytes, kept as they are (UTF-8 from well-behaved writers).
    // Fails when the count is over maxBytes or over the bytes left.
    std::string ReadString(std::size_t maxBytes);

    // Records a failure at the current offset; only the first one is kept.
    void Fail(const std::string& message);
    // The same at an earlier offset (for checks made after a record was read).
    void FailAt(std::size_t offset, const std::string& message);
    bool HasFailed() const { return failed; }
    // "at byte N: what went wrong".
    const std::string& Error() const { return error; }

    std::size_t Offset() const { return offset; }
    std::size_t Remaining() const { return bytes.size() - offset; }

private:
    bool Take(std::size_t count, const char* what);

    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    bool failed = false;
    std::string error;
};

} // namespace rb
