#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace rb {

// One object of a game class as the .NET binary format (MS-NRBF) stores it, limited to what a
// settings store needs: members that are string-keyed dictionaries of long, int, float or string
// values, or time spans.
struct NrbfObject {
    // A time span in 100-ns ticks.
    struct TimeSpan {
        std::int64_t ticks = 0;
        bool operator==(const TimeSpan&) const = default;
    };
    using LongMap = std::map<std::string, std::int64_t>;
    using IntMap = std::map<std::string, std::int32_t>;
    using FloatMap = std::map<std::string, float>;
    using StringMap = std::map<std::string, std::string>;
    using Value = std::variant<LongMap, IntMap, FloatMap, StringMap, TimeSpan>;

    struct Member {
        std::string name;
        Value value;
    };

    // The class name, without namespace when written ("UserProgress").
    std::string className;
    // The code library the class record names ("Assembly-CSharp, Version=...").
    std::string libraryName;
    // In the order they are written.
    std::vector<Member> members;
};

} // namespace rb
