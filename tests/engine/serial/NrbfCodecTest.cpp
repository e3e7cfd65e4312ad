/*
 * Tests the codec for the .NET binary serialization format against streams assembled here record
 * by record. DotNetStream writes one full object graph, and a Breakage changes single values in it
 * to make the faulty variants. StoreShape supplies the empty object whose member names and types
 * tell Decode what to expect; the tests then compare the filled members, the error text or the
 * bytes from Encode. Objects are written after the records that refer to them, so much of the
 * decoding depends on resolving ids later.
 */
#include "engine/serial/NrbfCodec.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace rb;

namespace {

// The stream is built here from the record grammar with its own little-endian and length-prefix
// code, so a fault shared by the codec's reader and writer still shows.
class Stream {
public:
    // The appending methods return the stream itself, so a record can be written as one chain in
    // the order of its fields.
    Stream& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Going through the unsigned type of the same width keeps the two's complement bits, so -1
    // becomes FF FF FF FF.
    Stream& I32(std::int32_t value) { return Raw(static_cast<std::uint32_t>(value), 4); }
    Stream& I64(std::int64_t value) { return Raw(static_cast<std::uint64_t>(value), 8); }
    // Names here stay below 16384 bytes, so the length takes one or two bytes.
    Stream& Str(const std::string& text) {
        // A length of 300 becomes AC 02: the low seven bits are 44, joined with 0x80 to say that
        // more follows, and 300 >> 7 is 2.
        const std::size_t n = text.size();
        if (n < 128)
            U8(static_cast<std::uint8_t>(n));
        else
            U8(static_cast<std::uint8_t>(0x80 | (n & 0x7F))).U8(static_cast<std::uint8_t>(n >> 7));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Record type 9 is a reference to an object by id, and type 6 below is a string that declares
    // its own id for later references.
    Stream& Ref(std::int32_t id) { return U8(9).I32(id); }
    Stream& String(std::int32_t id, const std::string& text) { return U8(6).I32(id).Str(text); }

    // Public so that a test can patch a byte already written, as the wrong-version case does.
    std::vector<std::uint8_t> bytes;

private:
    // Takes the lowest byte first and stops after count bytes, so the same loop serves both
    // integer widths.
    Stream& Raw(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
};

// Comparer is built from Core while the globals are initialised, so Core has to stay above it.
const std::string Core = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string Library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string Comparer =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + Core + "]]";
// The generic arguments of both the dictionary and its pairs: the key type is fixed to
// System.String and the value type varies, each qualified with the core library.
std::string Args(const std::string& value) {
    return "[[System.String, " + Core + "],[" + value + ", " + Core + "]]";
}
std::string Dict(const std::string& value) { return "System.Collections.Generic.Dictionary`2" + Args(value); }
std::string Pair(const std::string& value) {
    return "System.Collections.Generic.KeyValuePair`2" + Args(value);
}

// SystemClassWithMembersAndTypes of a Dictionary`2[String, value]; its values follow.
void DictionaryRecord(Stream& s, std::int32_t id, const std::string& value, bool withPairs,
                      const std::string& comparer = Comparer) {
    // The member count must agree with the names, type bytes and values that follow: four with the
    // pairs, three for a dictionary without them.
    s.U8(4).I32(id).Str(Dict(value)).I32(withPairs ? 4 : 3).Str("Version").Str("Comparer").Str("HashSize");
    if (withPairs) s.Str("KeyValuePairs");
    // One type byte for each member, in the order of the names: 0 is a primitive, 3 a class of the
    // system library.
    s.U8(0).U8(3).U8(0);
    if (withPairs) s.U8(3);
    // The details follow once all type bytes are written, in the same order: primitive code 8 for
    // the two Int32 members and a class name for the others.
    s.U8(8).Str(comparer).U8(8);
    if (withPairs) s.Str(Pair(value) + "[]");
}

// BinaryArray header of `count` KeyValuePair`2[String, value].
void PairArray(Stream& s, std::int32_t id, const std::string& value, std::int32_t count) {
    // After the id come array kind 0 for a single dimension, rank 1 and the length. Element type 3
    // is a system class, so the class name closes the header and the pairs follow as records of
    // their own.
    s.U8(7).I32(id).U8(0).I32(1).I32(count).U8(3).Str(Pair(value));
}

// SystemClassWithMembersAndTypes of the first pair of an array; valueType 0 with a primitive code,
// or 1 for strings.
void FirstPair(Stream& s, std::int32_t id, const std::string& value, std::uint8_t valueType,
               std::uint8_t primitive) {
    // The key has type byte 1, a string, which carries no further detail. Just a primitive value
    // adds its code at the end.
    s.U8(4).I32(id).Str(Pair(value)).I32(2).Str("key").Str("value").U8(1).U8(valueType);
    if (valueType == 0) s.U8(primitive);
}

// Knobs that break one thing in the .NET stream below.
struct Breakage {
    // The defaults give a stream that decodes, so a test changes one field and knows what caused
    // the error.
    std::string rootClass = "UserProgress";
    // Changes the type names while the values keep their Int32 code and width, so the stream stays
    // readable and fails on the type check.
    std::string intValueType = "System.Int32";
    std::string secondIntKey = "NoxelPoints";
    // 16 is the id of the key string "PlayDay" in IntValues. 99 is declared nowhere, and 7 belongs
    // to the comparer, which is not a string.
    std::int32_t aliasValueRef = 16;
    // Setting this to 16 declares the id of the first key a second time.
    std::int32_t secondIntKeyId = 18;
    // Written into the array header alone; two pairs follow whatever it says.
    std::int32_t intPairCount = 2;
    // 7 is the comparer object that all the dictionaries share. 3 is a dictionary and 98 is
    // declared nowhere.
    std::int32_t comparerRefOfStrings = 7;
    // The comparer that StringComparer.Ordinal (or OrdinalIgnoreCase) writes, in place of the default.
    bool ordinalComparer = false;
    // Has an effect just when ordinalComparer is set, because the default comparer is written
    // without members.
    bool ignoreCase = false;
};

// What the .NET BinaryFormatter writes for a UserProgress holding the values that DotNetValues()
// lists, ids and order included: one id counter for all objects that also moves on a repeated
// reference, negative ids for the pair structs, pair metadata repeated by ClassWithId, a dictionary
// that was never filled without KeyValuePairs, a string value that refers back to a key written
// earlier, and a null string value.
std::vector<std::uint8_t> DotNetStream(const Breakage& b = {}) {
    Stream s;
    // The header takes 17 bytes: record type 0, root id 1, header id -1, then the major version 1
    // and the minor version 0.
    s.U8(0).I32(1).I32(-1).I32(1).I32(0);
    s.U8(12).I32(2).Str(Library);
    s.U8(5).I32(1).Str(b.rootClass).I32(5);
    s.Str("LongValues").Str("IntValues").Str("FloatValues").Str("StringValues").Str("DayInterval");
    // Four members are system classes. The last is a primitive, so its eight bytes stand in the
    // root record itself and not behind a reference.
    s.U8(3).U8(3).U8(3).U8(3).U8(0);
    s.Str(Dict("System.Int64"))
        .Str(Dict(b.intValueType))
        .Str(Dict("System.Single"))
        .Str(Dict("System.String"));
    // This 12 is the primitive code for a time span, the detail of DayInterval, and not a library
    // record. The 2 after it is the library id that ends the class description.
    s.U8(12).I32(2);
    s.Ref(3).Ref(4).Ref(5).Ref(6).I64(864000000000);

    const std::string comparer = b.ordinalComparer ? "System.OrdinalComparer" : Comparer;
    DictionaryRecord(s, 3, "System.Int64", true, comparer);
    // Values in the order Version, Comparer, HashSize, KeyValuePairs. Objects 7 and 8 come later
    // in the stream, so a reader cannot resolve them yet.
    s.I32(1).Ref(7).I32(3).Ref(8);
    DictionaryRecord(s, 4, b.intValueType, true, comparer);
    s.I32(2).Ref(7).I32(3).Ref(10);
    DictionaryRecord(s, 5, "System.Single", false, comparer);
    // Three values here, as this dictionary declares no KeyValuePairs member.
    s.I32(0).Ref(7).I32(0);
    DictionaryRecord(s, 6, "System.String", true, comparer);
    s.I32(4).Ref(b.comparerRefOfStrings).I32(7).Ref(12);
    // The ordinal comparer has one member, a primitive (0) of type boolean (1), followed by its
    // value. The default comparer has none.
    if (b.ordinalComparer)
        s.U8(4).I32(7).Str(comparer).I32(1).Str("_ignoreCase").U8(0).U8(1).U8(b.ignoreCase ? 1 : 0);
    else
        s.U8(4).I32(7).Str(Comparer).I32(0);

    PairArray(s, 8, "System.Int64", 1);
    FirstPair(s, -13, "System.Int64", 0, 9);
    // The pair's two values follow its description directly: the key as a string record with an
    // id, the number as eight bare bytes.
    s.String(14, "LastPlayTime").I64(638400000000000000);

    PairArray(s, 10, b.intValueType, b.intPairCount);
    FirstPair(s, -15, b.intValueType, 0, 8);
    s.String(16, "PlayDay").I32(3);
    // Record type 1 has its own id and the id of a class described earlier, here -15, and goes
    // straight on to the values. No record declares ids 9, 11 or 27, so a reader must accept gaps.
    s.U8(1).I32(-17).I32(-15).String(b.secondIntKeyId, b.secondIntKey).I32(12);

    PairArray(s, 12, "System.String", 4);
    FirstPair(s, -19, "System.String", 1, 0);
    s.String(20, "LastDayRewardTimestamp").String(21, "638399000000000000");
    s.U8(1).I32(-22).I32(-19).String(23, "last_completed_level").String(24, "Level_7");
    // The reference leads out of this array to "PlayDay" in the one before, so strings have to be
    // looked up across the whole stream.
    s.U8(1).I32(-25).I32(-19).String(26, "alias").Ref(b.aliasValueRef);
    // Record type 10 is null, and the 11 after it is the record that ends the stream.
    s.U8(1).I32(-28).I32(-19).String(29, "nothing").U8(10);
    s.U8(11);
    return s.bytes;
}

// The maps are empty, but the alternative each variant holds is what says which type the member
// must have.
NrbfObject StoreShape() {
    return {"UserProgress",
            "",
            {{"LongValues", NrbfObject::LongMap{}},
             {"IntValues", NrbfObject::IntMap{}},
             {"FloatValues", NrbfObject::FloatMap{}},
             {"StringValues", NrbfObject::StringMap{}},
             {"DayInterval", NrbfObject::TimeSpan{}}}};
}

// std::get throws when the member holds another type, so a wrong alternative fails the test. The
// index itself is not checked.
template <class T> const T& Get(const NrbfObject& object, std::size_t index) {
    return std::get<T>(object.members[index].value);
}

// Returns an empty string when the stream was accepted, so a comparison with "" tests for success.
std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
    NrbfObject object = StoreShape();
    std::string error;
    return NrbfCodec::Decode(bytes, object, error) ? "" : error;
}

} // namespace

TEST(NrbfCodec, ReadsTheDotNetLayout) {
    NrbfObject object = StoreShape();
    std::string error;
    ASSERT_TRUE(NrbfCodec::Decode(DotNetStream(), object, error)) << error;
    EXPECT_EQ(object.libraryName, Library);
    EXPECT_EQ(Get<NrbfObject::LongMap>(object, 0),
              (NrbfObject::LongMap{{"LastPlayTime", 638400000000000000}}));
    EXPECT_EQ(Get<NrbfObject::IntMap>(object, 1), (NrbfObject::IntMap{{"PlayDay", 3}, {"NoxelPoints", 12}}));
    EXPECT_TRUE(Get<NrbfObject::FloatMap>(object, 2).empty());
    // "alias" has followed its reference to the key "PlayDay", and the null value of "nothing" has
    // become an empty string.
    EXPECT_EQ(Get<NrbfObject::StringMap>(object, 3), (NrbfObject::StringMap{
                                                         {"LastDayRewardTimestamp", "638399000000000000"},
                                                         {"last_completed_level", "Level_7"},
                                                         {"alias", "PlayDay"},
                                                         {"nothing", ""},
                                                     }));
    EXPECT_EQ(Get<NrbfObject::TimeSpan>(object, 4).ticks, 864000000000);
}

TEST(NrbfCodec, ReadsDictionariesWithTheOrdinalComparerAndWritesTheDefaultOne) {
    // Built in a lambda so that it can be const. It uses EXPECT_TRUE because gtest's ASSERT macros
    // return without a value and do not compile in a function that returns one.
    const NrbfObject expected = [] {
        NrbfObject object = StoreShape();
        std::string error;
        EXPECT_TRUE(NrbfCodec::Decode(DotNetStream(), object, error)) << error;
        return object;
    }();
    for (bool ignoreCase : {false, true}) {
        SCOPED_TRACE(ignoreCase);
        Breakage ordinal;
        ordinal.ordinalComparer = true;
        ordinal.ignoreCase = ignoreCase;
        NrbfObject object = StoreShape();
        std::string error;
        ASSERT_TRUE(NrbfCodec::Decode(DotNetStream(ordinal), object, error)) << error;
        for (std::size_t i = 0; i < object.members.size(); ++i)
            EXPECT_EQ(object.members[i].value, expected.members[i].value) << object.members[i].name;
        // Equal bytes show that the comparer read from the stream leaves no trace in the object.
        EXPECT_EQ(NrbfCodec::Encode(object), NrbfCodec::Encode(expected));
    }
}

TEST(NrbfCodec, WritesOnlyWellFormedUtf8) {
    NrbfObject object = StoreShape();
    // Keys that differ only in malformed bytes become the same key: the first (in map order) stays.
    object.members[1].value = NrbfObject::IntMap{{"a\xFE", 1}, {"a\xFF", 2}, {"ok", 3}};
    object.members[3].value = NrbfObject::StringMap{{"cut \xE2\x82", "surrogate \xED\xA0\x80 end"}};
    const std::vector<std::uint8_t> bytes = NrbfCodec::Encode(object);
    // Searches the encoded bytes, because a decoded object would not show which side had replaced
    // a malformed sequence.
    for (std::string malformed : {"a\xFE", "a\xFF", "\xED\xA0\x80", "\xE2\x82\""})
        EXPECT_EQ(std::search(bytes.begin(), bytes.end(), malformed.begin(), malformed.end()), bytes.end())
            << malformed;

    NrbfObject read = StoreShape();
    std::string error;
    ASSERT_TRUE(NrbfCodec::Decode(bytes, read, error)) << error;
    // Both malformed keys end in U+FFFD, so two entries are left of three, and the value 1 is that
    // of "a\xFE", which sorts first.
    EXPECT_EQ(Get<NrbfObject::IntMap>(read, 1), (NrbfObject::IntMap{{"a\uFFFD", 1}, {"ok", 3}}));
    const NrbfObject::StringMap& strings = Get<NrbfObject::StringMap>(read, 3);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings.begin()->first, "cut \uFFFD");
    // U+FFFD is encoded as EF BF BD, so an ED byte could come just from the surrogate. How many
    // replacement characters stand for it is left open.
    EXPECT_EQ(strings.begin()->second.find("\xED"), std::string::npos) << strings.begin()->second;
}

TEST(NrbfCodec, RootClassMayCarryANamespaceButNotAnotherName) {
    Breakage namespaced;
    namespaced.rootClass = "Game.Core.UserProgress";
    EXPECT_EQ(DecodeError(DotNetStream(namespaced)), "");
    // A prefix counts as a namespace just when a dot separates it from the full name.
    // "XUserProgress" has no dot, and ".UserProgres" has the dot and the right length but lacks
    // the last letter.
    for (const char* name : {"Settings", "XUserProgress", "UserProgress2", ".UserProgres"}) {
        SCOPED_TRACE(name);
        Breakage other;
        other.rootClass = name;
        EXPECT_NE(DecodeError(DotNetStream(other)).find("not a \"UserProgress\""), std::string::npos);
    }
}

// The writer's own layout, byte for byte: the same grammar as .NET with ids taken in order.
TEST(NrbfCodec, WritesTheDotNetLayout) {
    NrbfObject object = StoreShape();
    object.libraryName = Library;
    object.members[0].value = NrbfObject::LongMap{{"a", 5}};
    object.members[3].value = NrbfObject::StringMap{{"s", "t"}};
    object.members[4].value = NrbfObject::TimeSpan{1};

    Stream s;
    s.U8(0).I32(1).I32(-1).I32(1).I32(0);
    s.U8(12).I32(2).Str(Library);
    s.U8(5).I32(1).Str("UserProgress").I32(5);
    s.Str("LongValues").Str("IntValues").Str("FloatValues").Str("StringValues").Str("DayInterval");
    s.U8(3).U8(3).U8(3).U8(3).U8(0);
    s.Str(Dict("System.Int64"))
        .Str(Dict("System.Int32"))
        .Str(Dict("System.Single"))
        .Str(Dict("System.String"));
    s.U8(12).I32(2);
    s.Ref(3).Ref(4).Ref(5).Ref(6).I64(1);
    DictionaryRecord(s, 3, "System.Int64", true);
    // A map with one pair goes out with Version 1 and HashSize 3, an empty one with 0 for both and
    // without a pair array.
    s.I32(1).Ref(7).I32(3).Ref(8);
    DictionaryRecord(s, 4, "System.Int32", false);
    s.I32(0).Ref(7).I32(0);
    DictionaryRecord(s, 5, "System.Single", false);
    s.I32(0).Ref(7).I32(0);
    DictionaryRecord(s, 6, "System.String", true);
    // The second array is 9, directly after the first, since the empty maps between them use up no
    // id. Pairs and strings then go on from 10 to 14, the pairs with a negative sign.
    s.I32(1).Ref(7).I32(3).Ref(9);
    s.U8(4).I32(7).Str(Comparer).I32(0);
    PairArray(s, 8, "System.Int64", 1);
    FirstPair(s, -10, "System.Int64", 0, 9);
    s.String(11, "a").I64(5);
    PairArray(s, 9, "System.String", 1);
    FirstPair(s, -12, "System.String", 1, 0);
    s.String(13, "s").String(14, "t");
    s.U8(11);

    EXPECT_EQ(NrbfCodec::Encode(object), s.bytes);
}

TEST(NrbfCodec, EveryMemberKindRoundTrips) {
    NrbfObject written = StoreShape();
    written.libraryName = Library;
    // These values reach past 32 bits and down to the smallest 64-bit integer, and one key is
    // empty.
    written.members[0].value = NrbfObject::LongMap{{"big", 5'000'000'000}, {"min", INT64_MIN}, {"", 0}};
    // "Key" and "key" must stay two entries, so keys are compared with case.
    written.members[1].value = NrbfObject::IntMap{{"neg", -7}, {"max", INT32_MAX}, {"Key", 1}, {"key", 2}};
    // Infinity equals itself, so the comparison below works for it; a NaN would fail even after a
    // perfect round trip.
    written.members[2].value = NrbfObject::FloatMap{{"half", -0.5f}, {"huge", 3e38f}, {"inf", INFINITY}};
    // 300 bytes need a length prefix of two bytes and 20000 need three, more than the Stream class
    // above can write.
    written.members[3].value = NrbfObject::StringMap{
        {"empty", ""}, {"ünïcødé ключ", "値 ✓"}, {std::string(300, 'k'), std::string(20000, 'v')}};
    written.members[4].value = NrbfObject::TimeSpan{-123456789012345};

    // Many pairs, so later pairs take their metadata by ClassWithId.
    NrbfObject::IntMap many;
    for (int i = 0; i < 500; ++i)
        many["level_" + std::to_string(i) + "_completed"] = i * 3 - 700;
    NrbfObject large = StoreShape();
    large.members[1].value = many;

    for (const NrbfObject* object : {&written, &large}) {
        NrbfObject read = StoreShape();
        std::string error;
        ASSERT_TRUE(NrbfCodec::Decode(NrbfCodec::Encode(*object), read, error)) << error;
        EXPECT_EQ(read.libraryName, object->libraryName);
        for (std::size_t i = 0; i < read.members.size(); ++i) {
            SCOPED_TRACE(read.members[i].name);
            // The comparison covers the variant's type as well as its content, so an empty map of
            // the wrong kind would fail too.
            EXPECT_EQ(read.members[i].value, object->members[i].value);
        }
    }
}

TEST(NrbfCodec, DecodingFillsMembersByNameInAnyOrder) {
    NrbfObject written = StoreShape();
    written.members[1].value = NrbfObject::IntMap{{"PlayDay", 4}};
    NrbfObject read = StoreShape();
    // The stream lists LongValues first and DayInterval last. With the two swapped in the target,
    // filling by position would meet the wrong types.
    std::swap(read.members[0], read.members[4]);
    std::string error;
    ASSERT_TRUE(NrbfCodec::Decode(NrbfCodec::Encode(written), read, error)) << error;
    EXPECT_EQ(read.members[0].name, "DayInterval");
    EXPECT_EQ(std::get<NrbfObject::IntMap>(read.members[1].value).at("PlayDay"), 4);
}

TEST(NrbfCodec, RefusesBrokenStreams) {
    auto with = [](auto change) {
        Breakage b;
        change(b);
        return DotNetStream(b);
    };
    auto stream = [](auto build) {
        Stream s;
        // These are the 17 header bytes, so the first record a case adds starts at byte 17, and
        // the string length in a library record at 17 + 1 + 4 = 22. The major version is at 1 + 4
        // + 4 = 9.
        s.U8(0).I32(1).I32(-1).I32(1).I32(0);
        build(s);
        return s.bytes;
    };
    const std::vector<std::uint8_t> full = DotNetStream();
    std::vector<std::uint8_t> trailing = full;
    trailing.push_back(0);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Each case expects a part of the message, with the byte position where it is fixed. With
    // three pairs declared and two written, the reader meets the next array, record type 7, where
    // the third pair should be.
    const Case cases[] = {
        {"empty", {}, "at byte 0: the data ends inside a byte"},
        {"not a header", {11}, "at byte 0: not a serialization header"},
        {"wrong version", stream([](Stream& s) { s.bytes[9] = 2; }), "at byte 9: format version 2.0"},
        {"unknown record", stream([](Stream& s) { s.U8(0x15); }), "at byte 17: unexpected record type 21"},
        {"primitive array", stream([](Stream& s) { s.U8(15).I32(3).I32(1).U8(8).I32(0); }),
         "unexpected record type 15"},
        {"huge string length",
         stream([](Stream& s) { s.U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).U8('A'); }),
         "at byte 22: a string of 2147483647 bytes is longer than allowed here"},
        {"six-byte string length",
         stream([](Stream& s) { s.U8(12).I32(2).U8(0x81).U8(0x80).U8(0x80).U8(0x80).U8(0x80); }),
         "at byte 22: a string length takes more than 5 bytes"},
        {"huge member count", stream([](Stream& s) { s.U8(4).I32(3).Str("X").I32(0x7FFFFFFF); }),
         "declares 2147483647 members"},
        {"huge array", stream([](Stream& s) { s.U8(7).I32(3).U8(0).I32(1).I32(0x7FFFFFFF).U8(3).Str("X"); }),
         "array length 2147483647"},
        {"no end record", std::vector<std::uint8_t>(full.begin(), full.end() - 1),
         "the data ends inside a byte"},
        {"bytes after the end", trailing, "1 bytes follow the end record"},
        {"root is not a class", stream([](Stream& s) { s.String(1, "UserProgress").U8(11); }),
         "at byte 1: the root 1 is not a class record"},
        {"wrong dictionary type", with([](Breakage& b) { b.intValueType = "System.Int64"; }),
         "UserProgress.IntValues is missing or not of the expected type"},
        {"dangling string reference", with([](Breakage& b) { b.aliasValueRef = 99; }),
         "StringValues: the value of \"alias\" is not a string"},
        {"reference to a non-string", with([](Breakage& b) { b.aliasValueRef = 7; }),
         "the value of \"alias\" is not a string"},
        {"comparer is not a comparer", with([](Breakage& b) { b.comparerRefOfStrings = 3; }),
         "StringValues: the comparer is a \"System.Collections.Generic.Dictionary`2"},
        {"dangling comparer", with([](Breakage& b) { b.comparerRefOfStrings = 98; }),
         "StringValues: the comparer does not refer to a class record"},
        {"duplicate key", with([](Breakage& b) { b.secondIntKey = "PlayDay"; }),
         "IntValues: the key \"PlayDay\" appears twice"},
        {"duplicate id", with([](Breakage& b) { b.secondIntKeyId = 16; }), "object id 16 is declared twice"},
        {"array longer than its elements", with([](Breakage& b) { b.intPairCount = 3; }),
         "unexpected record type 7 for an array element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = DecodeError(c.bytes);
        // An accepted stream gives an empty error, in which no fragment is found, so wrongful
        // success fails here as well.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(NrbfCodec, RefusesEveryTruncation) {
    const std::vector<std::uint8_t> bytes = DotNetStream();
    // Runs from no bytes at all to a stream that lacks just its final end record.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string error =
            DecodeError(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        // rfind with position 0 tests for a prefix: the error must name the place where the data
        // ran out.
        EXPECT_EQ(error.rfind("at byte ", 0), 0u) << error;
    }
}

TEST(NrbfCodec, SurvivesRandomAndMutatedBytes) {
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated.
    std::mt19937 random(20261226);
    const std::vector<std::uint8_t> valid = DotNetStream();
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 600);
            for (std::uint8_t& b : bytes)
                b = static_cast<std::uint8_t>(random());
            if (!bytes.empty() && round % 4 == 0) bytes[0] = 0; // past the header check now and then
        } else {
            bytes = valid;
            // One to four bytes are overwritten, and a random value may happen to equal the old
            // one.
            for (int flips = 1 + random() % 4; flips > 0; --flips) {
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            }
        }
        NrbfObject object = StoreShape();
        std::string error;
        // A flip inside a value may still read; what matters is a clean answer either way.
        if (!NrbfCodec::Decode(bytes, object, error)) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(NrbfCodec, FailureLeavesTheObjectAsItWas) {
    NrbfObject object = StoreShape();
    object.members[1].value = NrbfObject::IntMap{{"kept", 1}};
    Breakage b;
    b.secondIntKey = "PlayDay";
    std::string error;
    EXPECT_FALSE(NrbfCodec::Decode(DotNetStream(b), object, error));
    // LongValues decodes without trouble before the repeated key in IntValues is met, so results
    // must be held back until the whole stream has been accepted.
    EXPECT_EQ(std::get<NrbfObject::IntMap>(object.members[1].value), (NrbfObject::IntMap{{"kept", 1}}));
}
