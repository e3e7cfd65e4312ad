/*
 * Converts a fluid shape between bytes and memory: Read refuses malformed input, and Write emits
 * the fields in the order Read takes them. The reader checks no bounds itself, so Read proves that
 * enough bytes remain before each group: header, particles, link count, links. A change to the
 * layout therefore has to touch both directions and the size constants.
 */
#include "fluid/FluidShapeFile.h"

#include "engine/core/Format.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace rb {

namespace {

constexpr size_t kHeaderBytes = 16;
constexpr size_t kPositionBytes = 8;
constexpr size_t kLinkBytes = 20;

class LittleEndianReader {
public:
    explicit LittleEndianReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    // Callers check before they read, so at stays within the span and the subtraction cannot wrap.
    size_t Remaining() const { return bytes.size() - at; }
    uint32_t U32() {
        // Shifts make the result independent of the machine's byte order: bytes 1, 2, 0, 0 give 1
        // + 2 * 256 = 513.
        uint32_t v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                     uint32_t(bytes[at + 3]) << 24;
        at += 4;
        return v;
    }
    int32_t I32() { return std::bit_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    Vec2 Point() {
        // Each read advances the cursor, so x has to be taken before y.
        float x = F32();
        return {x, F32()};
    }

private:
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}
void PutF32(std::vector<uint8_t>& out, float v) { PutU32(out, std::bit_cast<uint32_t>(v)); }

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

bool FluidShapeFile::Read(std::span<const uint8_t> bytes, FluidShapeFile& out, std::string& error) {
    if (bytes.size() < kHeaderBytes) {
        error = Format("fluid shape: {} bytes, shorter than the {}-byte header", bytes.size(), kHeaderBytes);
        return false;
    }
    LittleEndianReader in(bytes);
    out.capacity = in.I32();
    out.h = in.F32();
    out.restDensity = in.F32();
    int32_t n = in.I32();
    if (out.capacity <= 0)
        return error = Format("fluid shape: capacity {} is not positive", out.capacity), false;
    // The negated comparison also refuses NaN, which a test for h <= 0 would let through.
    if (!(out.h > 0) || !std::isfinite(out.h))
        return error = Format("fluid shape: h {} is not a positive number", out.h), false;
    if (!std::isfinite(out.restDensity)) return error = "fluid shape: rest density is not a number", false;
    if (n < 0) return error = Format("fluid shape: particle count {} is negative", n), false;
    // Dividing the bytes left avoids an overflowing product, and testing before resize keeps a
    // false count from causing a huge allocation. With 20 bytes left, 20 / 8 = 2, so n = 3 is
    // refused.
    if (size_t(n) > in.Remaining() / kPositionBytes)
        return error = Format("fluid shape: {} particles need {} bytes, {} present", n,
                              size_t(n) * kPositionBytes, in.Remaining()),
               false;
    out.positions.resize(size_t(n));
    for (Vec2& p : out.positions)
        if (p = in.Point(); !Finite(p))
            return error = "fluid shape: a particle position is not a number", false;

    out.links.clear();
    // Ending right after the particles is valid. A section with a count of zero still sets
    // hasLinks, so Write puts it back.
    out.hasLinks = in.Remaining() > 0;
    if (!out.hasLinks) return true;
    if (in.Remaining() < 4)
        return error = Format("fluid shape: {} stray bytes after the particles", in.Remaining()), false;
    int32_t m = in.I32();
    if (m < 0) return error = Format("fluid shape: link count {} is negative", m), false;
    if (size_t(m) > in.Remaining() / kLinkBytes)
        return error = Format("fluid shape: {} links need {} bytes, {} present", m, size_t(m) * kLinkBytes,
                              in.Remaining()),
               false;
    // The test above lets surplus bytes through, so the exact size is checked here.
    if (in.Remaining() != size_t(m) * kLinkBytes)
        return error = Format("fluid shape: {} bytes past the last link",
                              in.Remaining() - size_t(m) * kLinkBytes),
               false;
    out.links.resize(size_t(m));
    for (Link& link : out.links) {
        link.radius = in.F32();
        link.a = in.Point();
        link.b = in.Point();
        if (!std::isfinite(link.radius) || !Finite(link.a) || !Finite(link.b))
            return error = "fluid shape: a link is not a number", false;
    }
    return true;
}

std::vector<uint8_t> FluidShapeFile::Write() const {
    std::vector<uint8_t> out;
    // Two particles and one link take 16 + 16 + 4 + 20 = 56 bytes.
    out.reserve(kHeaderBytes + positions.size() * kPositionBytes +
                (hasLinks ? 4 + links.size() * kLinkBytes : 0));
    PutU32(out, std::bit_cast<uint32_t>(capacity));
    PutF32(out, h);
    PutF32(out, restDensity);
    PutU32(out, uint32_t(positions.size()));
    for (Vec2 p : positions) {
        PutF32(out, p.x);
        PutF32(out, p.y);
    }
    // Links held while hasLinks is false are left out.
    if (!hasLinks) return out;
    PutU32(out, uint32_t(links.size()));
    for (const Link& link : links) {
        PutF32(out, link.radius);
        PutF32(out, link.a.x);
        PutF32(out, link.a.y);
        PutF32(out, link.b.x);
        PutF32(out, link.b.y);
    }
    return out;
}

} // namespace rb
