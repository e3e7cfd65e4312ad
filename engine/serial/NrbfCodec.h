#pragma once

#include "engine/serial/NrbfObject.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rb {

// Writes and reads one NrbfObject in the layout the .NET BinaryFormatter uses, so that files pass
// both ways: header, library, the class record, then each dictionary as the system class
// Dictionary`2 (Version, Comparer, HashSize, KeyValuePairs) with its comparer and its array of
// KeyValuePair`2 records, then the end record.
//
// The reader is not a general object reader: it accepts only those records and type names, checks
// every length and id, and reports the first problem with its byte offset.
class NrbfCodec {
public:
    // Larger streams are refused unread.
    static constexpr std::size_t MaxStreamBytes = 16 << 20;

    static std::vector<std::uint8_t> Encode(const NrbfObject& object);

    // Reads a stream whose root is a class named `object.className` (a namespace before it is
    // allowed) with exactly the members of `object`, by name and kind, in any order. On success fills
    // the member values and libraryName; on failure leaves `object` as it was and sets `error`.
    static bool Decode(std::span<const std::uint8_t> bytes, NrbfObject& object, std::string& error);
};

} // namespace rb
