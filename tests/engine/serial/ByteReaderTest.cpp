/*
 * Feeds ByteReader hand-written bytes to pin down its little-endian numbers, its length-prefixed
 * strings and its error texts, then checks ByteWriter both against literal bytes and by reading
 * its output back. The reader keeps its position and its first failure between calls, so the order
 * of reads in a test matters.
 */
#include "engine/serial/ByteReader.h"

#include "engine/serial/ByteWriter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rb;

namespace {
// The tail is made of 'x' so that the string cases can tell content from length bytes.
std::vector<std::uint8_t> WithTail(std::vector<std::uint8_t> prefix, std::size_t tail) {
    prefix.insert(prefix.end(), tail, 'x');
    return prefix;
}
} // namespace

TEST(ByteReader, ReadsLittleEndianValues) {
    // Sixteen bytes for three reads: FE FF FF FF is -2, the next eight have just the lowest and
    // highest bit set, and 00 00 C0 3F is 0x3FC00000, which is 1.5f.
    const std::vector<std::uint8_t> bytes = {0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0, 0,    0,
                                             0,    0,    0,    0x80, 0,    0, 0xC0, 0x3F};
    ByteReader in(bytes);
    EXPECT_EQ(in.ReadI32(), -2);
    EXPECT_EQ(in.ReadI64(), std::int64_t(0x8000000000000001ull));
    EXPECT_EQ(in.ReadF32(), 1.5f);
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteReader, StringLengthsAreCheckedBeforeAnyCopy) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t maxBytes;
        const char* error; // empty when the read succeeds
    };
    // Each length byte gives seven bits, lowest first, and its top bit says that another follows:
    // C8 01 is 72 + (1 << 7) = 200. Four FF bytes fill 28 bits, so a fifth byte of 07 reaches 2^31
    // - 1 and 0F goes beyond it.
    const Case cases[] = {
        {"one-byte length", WithTail({5}, 5), 100, ""},
        {"two-byte length 200", WithTail({0xC8, 0x01}, 200), 1000, ""},
        {"over the limit", WithTail({10}, 10), 4,
         "at byte 0: a string of 10 bytes is longer than allowed here (4)"},
        {"over the bytes left", WithTail({10}, 3), 100,
         "at byte 0: a string of 10 bytes is longer than the 3 bytes left"},
        {"2^31 - 1 with nothing behind",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x07},
         SIZE_MAX,
         "longer than the 0 bytes left"},
        {"five bytes over 2^31 - 1", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, SIZE_MAX, "over 2^31 - 1"},
        {"six-byte length", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, SIZE_MAX, "takes more than 5 bytes"},
        {"length cut short", {0x80}, SIZE_MAX, "at byte 1: the data ends inside a byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader in(c.bytes);
        const std::string text = in.ReadString(c.maxBytes);
        if (*c.error == 0) {
            EXPECT_FALSE(in.HasFailed()) << in.Error();
            // This compares the content; the length follows from the next check, as a shorter
            // string would leave bytes unread.
            EXPECT_EQ(text, std::string(text.size(), 'x'));
            EXPECT_EQ(in.Remaining(), 0u);
        } else {
            EXPECT_TRUE(in.HasFailed());
            EXPECT_NE(in.Error().find(c.error), std::string::npos) << in.Error();
            EXPECT_TRUE(text.empty());
        }
    }
}

TEST(ByteReader, KeepsTheFirstFailureAndReadsZeroAfterIt) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    ByteReader in(bytes);
    in.ReadI32();
    // The first read took four of the six bytes, so two are left for this one and the failure is
    // placed at byte 4.
    EXPECT_EQ(in.ReadI32(), 0);
    EXPECT_EQ(in.Error(), "at byte 4: the data ends inside a 32-bit integer");
    // A single byte would still fit, but after a failure the reader gives zero.
    EXPECT_EQ(in.ReadU8(), 0);
    in.Fail("later problem");
    EXPECT_EQ(in.Error(), "at byte 4: the data ends inside a 32-bit integer");
}

TEST(ByteWriter, StringsRoundTripAcrossLengthPrefixSizes) {
    // The lengths sit on both sides of the points where the prefix grows: 127 to 128 takes it from
    // one byte to two, 16383 to 16384 from two to three.
    for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 300000u}) {
        SCOPED_TRACE(length);
        ByteWriter out;
        const std::string text(length, 'q');
        out.WriteString(text);
        // A marker right behind the string shows that the reader stopped exactly at its end.
        out.WriteU8(0xAB);
        ByteReader in(out.Bytes());
        EXPECT_EQ(in.ReadString(SIZE_MAX), text);
        EXPECT_EQ(in.ReadU8(), 0xAB);
        EXPECT_FALSE(in.HasFailed());
    }
    ByteWriter out;
    out.WriteString(std::string(128, 'a'));
    EXPECT_EQ(out.Bytes()[0], 0x80);
    EXPECT_EQ(out.Bytes()[1], 0x01);
}

TEST(ByteWriter, WritesLittleEndian) {
    ByteWriter out;
    out.WriteI32(-2);
    out.WriteI64(864000000000);
    out.WriteF32(1.5f);
    // 864000000000 is 0xC92A69C000, so its bytes run 00 C0 69 2A C9 and three zeros.
    const std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0x69, 0x2A,
                                                0xC9, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(out.Bytes(), expected);
}
