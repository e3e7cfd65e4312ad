/*
 * Converts an object whose members are time spans or string-keyed dictionaries to and from the
 * .NET binary serialization format. Writing is one pass that hands out an object's id when
 * something first refers to it and queues the object's record for later. Reading has two phases:
 * the whole stream goes into tables keyed by id, and only then are references followed from the
 * root. The object given to Decode is also the schema, since its class name, member names and
 * value kinds are what the stream is checked against. It is replaced only when every check has
 * passed.
 */
#include "engine/serial/NrbfCodec.h"

#include "engine/serial/ByteReader.h"
#include "engine/serial/ByteWriter.h"
#include "engine/text/Utf16.h"

#include <deque>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>

namespace rb {

namespace {

// The values are the bytes that start each record in the stream. The underlying type is fixed, so
// casting an unlisted byte is well defined; it matches no enumerator and ends in the branches that
// refuse a record.
enum class Record : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    Array = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
};

enum class BinaryType : std::uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4 };
// None marks members that are not primitive. It is not accepted from a stream: ReadMemberType
// refuses a zero here like other unlisted codes.
enum class Primitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
    TimeSpan = 12
};
constexpr std::uint8_t SingleDimensionArray = 0;

constexpr std::size_t MaxNameBytes = 4096;
constexpr std::size_t MaxTextBytes = 1 << 20;
constexpr std::int32_t MaxMembers = 64;
// Counts library records and records nested in members or arrays too, since NextRecord does the
// counting for all of them.
constexpr int MaxRecords = 1 << 20;

const std::string CoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The value side of each dictionary kind, by its index in NrbfObject::Value.
struct MapKind {
    std::string valueType;
    BinaryType binaryType;
    Primitive primitive;
};
// The row order must match the order of the map alternatives in NrbfObject::Value, because
// value.index() is used directly as the subscript. The time span has no row, so a caller must rule
// it out before indexing.
const MapKind MapKinds[] = {
    {"System.Int64", BinaryType::Primitive, Primitive::Int64},
    {"System.Int32", BinaryType::Primitive, Primitive::Int32},
    {"System.Single", BinaryType::Primitive, Primitive::Single},
    {"System.String", BinaryType::String, Primitive::None},
};
// The assertion pins only the place of the time span; the order of the four maps before it is a
// matter for MapKinds.
constexpr std::size_t TimeSpanIndex = 4;
static_assert(
    std::is_same_v<std::variant_alternative_t<TimeSpanIndex, NrbfObject::Value>, NrbfObject::TimeSpan>);

std::string Qualified(const std::string& type) { return "[" + type + ", " + CoreLibrary + "]"; }
// The outer brackets hold the argument list and Qualified adds an inner pair around each argument,
// as in Name[[A, lib],[B, lib]]. WithoutAssemblies relies on this nesting to tell the two kinds of
// comma apart.
std::string StringKeyed(const std::string& generic, const MapKind& kind) {
    return generic + "[" + Qualified("System.String") + "," + Qualified(kind.valueType) + "]";
}
std::string DictionaryName(const MapKind& kind) {
    return StringKeyed("System.Collections.Generic.Dictionary`2", kind);
}
std::string PairName(const MapKind& kind) {
    return StringKeyed("System.Collections.Generic.KeyValuePair`2", kind);
}
std::string ComparerName() {
    return "System.Collections.Generic.GenericEqualityComparer`1[" + Qualified("System.String") + "]";
}
// What .NET writes for a dictionary made with StringComparer.Ordinal (or OrdinalIgnoreCase): a
// peer may write one. Its keys are read as they are; the writer always writes the default comparer.
const char* const OrdinalComparerName = "System.OrdinalComparer";
const char* const OrdinalIgnoreCaseMember = "_ignoreCase";

// .NET strings are UTF-16, so its reader takes only well-formed UTF-8; malformed bytes become U+FFFD.
std::string WellFormedUtf8(std::string_view text) { return Utf16::ToUtf8(Utf16::FromUtf8(text)); }

// A copy of a map with every key and string value well-formed. Keys that become equal keep the
// first entry, as a dictionary can hold each key once.
NrbfObject::Value WellFormed(const NrbfObject::Value& value) {
    return std::visit(
        [](const auto& map) -> NrbfObject::Value {
            using Map = std::decay_t<decltype(map)>;
            if constexpr (std::is_same_v<Map, NrbfObject::TimeSpan>) {
                return map;
            } else {
                Map out;
                // Two different malformed keys, such as the single bytes FF and FE, both turn into
                // U+FFFD. try_emplace then leaves the entry visited first in place. Writing both
                // would give a stream that AddPair refuses for a repeated key.
                for (const auto& [key, entry] : map) {
                    if constexpr (std::is_same_v<typename Map::mapped_type, std::string>)
                        out.try_emplace(WellFormedUtf8(key), WellFormedUtf8(entry));
                    else
                        out.try_emplace(WellFormedUtf8(key), entry);
                }
                return out;
            }
        },
        value);
}

// Drops the assembly part of each generic argument ("[System.String, mscorlib, ...]" becomes
// "[System.String]"): writers spell the core library differently, and the type names alone say what
// a record is.
std::string WithoutAssemblies(std::string_view name) {
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A comma at depth 1 separates two arguments and is kept, while one at depth 2 or more
        // starts an assembly part. So Name[[A, lib],[B, lib]] becomes Name[[A],[B]].
        if (c == ',' && depth >= 2) {
            // Stops just before the closing bracket, so the next round of the outer loop copies it
            // and lowers the depth. Without a closing bracket the rest of the name is dropped.
            while (i + 1 < name.size() && name[i + 1] != ']')
                ++i;
            continue;
        }
        depth += (c == '[') - (c == ']');
        out += c;
    }
    return out;
}

// Both sides are stripped, so it does not matter which of them came from the stream. A name
// without brackets is compared whole.
bool SameType(std::string_view a, std::string_view b) { return WithoutAssemblies(a) == WithoutAssemblies(b); }

// A class name as written may carry a namespace.
bool NamesClass(std::string_view written, std::string_view className) {
    // For the class Save, "Game.Save" matches because the character before the suffix is a dot,
    // and "MySave" does not. The strict size comparison comes first so that the index of that
    // character cannot wrap below zero.
    return written == className || (written.size() > className.size() && written.ends_with(className) &&
                                    written[written.size() - className.size() - 1] == '.');
}

// Which fields count depends on binaryType: primitive for Primitive, className for SystemClass and
// Class, libraryId for Class alone. The others keep their defaults.
struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    Primitive primitive = Primitive::None;
    std::string className;
    std::int32_t libraryId = 0;
};

// memberNames and memberTypes run in parallel, with entry i of both describing the same member.
// Add keeps them in step for the writer, and the reader fills each with the same count. libraryId
// has a meaning only when isSystem is false.
struct ClassInfo {
    std::string name;
    bool isSystem = true;
    std::int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    void Add(std::string memberName, MemberType type) {
        memberNames.push_back(std::move(memberName));
        memberTypes.push_back(std::move(type));
    }
};

MemberType PrimitiveMember(Primitive primitive) { return {BinaryType::Primitive, primitive, {}, 0}; }
MemberType SystemClassMember(std::string name) {
    return {BinaryType::SystemClass, Primitive::None, std::move(name), 0};
}
MemberType StringMember() { return {BinaryType::String, Primitive::None, {}, 0}; }
MemberType ValueMember(const MapKind& kind) { return {kind.binaryType, kind.primitive, {}, 0}; }

std::size_t MapSize(const NrbfObject::Value& value) {
    return std::visit(
        [](const auto& v) -> std::size_t {
            // A time span has no size, but the visitor must compile for every alternative of the
            // variant.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, NrbfObject::TimeSpan>)
                return 0;
            else
                return v.size();
        },
        value);
}

// .NET keeps a prime bucket count at least the entry count; its reader rebuilds the table anyway.
std::int32_t HashSizeFor(std::size_t count) {
    auto isPrime = [](std::size_t n) {
        for (std::size_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    };
    // The test above would let 0 and 1 through, so the search starts no lower than 3. A count of 4
    // gives 5, and a count of 8 passes over 8, 9 and 10 to give 11.
    std::size_t size = count < 3 ? 3 : count;
    while (!isPrime(size))
        ++size;
    return static_cast<std::int32_t>(size);
}

// Ids follow the .NET writer: one counter for every object, negated for the key-value structs,
// and the records in the order it queues them (root, dictionaries, comparer, pair arrays).
class Writer {
public:
    std::vector<std::uint8_t> Write(const NrbfObject& object);

private:
    // A map whose id has already been written in a reference but whose record is still to come.
    // The pointer leads into Writer::values, which must not reallocate while one of these exists.
    struct PendingMap {
        std::int32_t id;
        const NrbfObject::Value* value;
    };

    void WriteClass(std::int32_t id, const ClassInfo& info);
    void WriteDictionary(std::int32_t id, const NrbfObject::Value& value);
    void WritePairs(std::int32_t id, const NrbfObject::Value& value);
    void WriteReference(std::int32_t id) {
        out.WriteU8(static_cast<std::uint8_t>(Record::MemberReference));
        out.WriteI32(id);
    }
    // Each string takes a new id even when the same text was written before; the writer never
    // refers back to an earlier string.
    void WriteObjectString(const std::string& text) {
        out.WriteU8(static_cast<std::uint8_t>(Record::ObjectString));
        out.WriteI32(nextId++);
        out.WriteString(text);
    }
    // The overload follows from the map's mapped type, so the bytes written agree with the type
    // that ValueMember declares for that kind. Numbers go inline, while a string becomes a record
    // of its own.
    void WriteValue(std::int64_t value) { out.WriteI64(value); }
    void WriteValue(std::int32_t value) { out.WriteI32(value); }
    void WriteValue(float value) { out.WriteF32(value); }
    void WriteValue(const std::string& value) { WriteObjectString(value); }

    ByteWriter out;
    // The members as written: every text well-formed UTF-8.
    std::vector<NrbfObject::Value> values;
    // Starts at 1 because object ids must be positive, which Declare enforces when reading.
    std::int32_t nextId = 1;
    // Zero until the first dictionary needs a comparer. All dictionaries of the object then refer
    // to the same one.
    std::int32_t comparerId = 0;
    // Filled by WriteDictionary and written out by Write once the dictionaries and the comparer
    // are done.
    std::vector<PendingMap> pairArrays;
    // Class shapes already written, so later objects of the same shape refer to them (ClassWithId).
    std::map<std::pair<std::string, std::size_t>, std::int32_t> shapes;
};

// Ids for an object with one dictionary that maps two strings to integers: root 1, library 2,
// dictionary 3, comparer 4, pair array 5, first pair -6 with key 7, second pair -8 with key 9. The
// order of the nextId++ expressions is therefore part of the output, and moving one changes the
// bytes.
std::vector<std::uint8_t> Writer::Write(const NrbfObject& object) {
    const std::int32_t rootId = nextId++;
    const std::int32_t libraryId = nextId++;
    out.WriteU8(static_cast<std::uint8_t>(Record::Header));
    // The root id, the header id and then the format version 1.0 as major and minor, which is the
    // order ReadStream takes them in.
    out.WriteI32(rootId);
    out.WriteI32(-1);
    out.WriteI32(1);
    out.WriteI32(0);
    out.WriteU8(static_cast<std::uint8_t>(Record::Library));
    out.WriteI32(libraryId);
    out.WriteString(object.libraryName);

    ClassInfo root{object.className, false, libraryId, {}, {}};
    values.reserve(object.members.size()); // the pending records below point into it
    for (const NrbfObject::Member& member : object.members) {
        const std::size_t kind = member.value.index();
        // Build derives the expected type of a member by the same rule, so the two must change
        // together.
        root.Add(member.name, kind == TimeSpanIndex ? PrimitiveMember(Primitive::TimeSpan)
                                                    : SystemClassMember(DictionaryName(MapKinds[kind])));
        values.push_back(WellFormed(member.value));
    }
    WriteClass(rootId, root);
    std::vector<PendingMap> dictionaries;
    // The values follow the root's class record in member order. A time span is stored in place,
    // while a dictionary leaves only a reference here. All dictionary ids are drawn in this loop,
    // so they are consecutive and come before the comparer's.
    for (const NrbfObject::Value& value : values) {
        if (const auto* span = std::get_if<NrbfObject::TimeSpan>(&value)) {
            out.WriteI64(span->ticks);
            continue;
        }
        dictionaries.push_back({nextId++, &value});
        WriteReference(dictionaries.back().id);
    }

    // This loop must run before the two steps below, because WriteDictionary is what sets
    // comparerId and fills pairArrays.
    for (const PendingMap& dictionary : dictionaries)
        WriteDictionary(dictionary.id, *dictionary.value);
    // Still zero when no member is a dictionary, and then the stream has no comparer record.
    if (comparerId) WriteClass(comparerId, ClassInfo{ComparerName(), true, 0, {}, {}});
    for (const PendingMap& pairs : pairArrays)
        WritePairs(pairs.id, *pairs.value);
    out.WriteU8(static_cast<std::uint8_t>(Record::MessageEnd));
    // This moves the buffer out, and the ids and shapes are used up as well, so a Writer serves
    // for one call.
    return out.Take();
}

// Writes only the description of the class; the caller must write the member values straight after
// it, in the order of info.memberNames.
void Writer::WriteClass(std::int32_t id, const ClassInfo& info) {
    // One call both looks the shape up and registers it. The member count is part of the key
    // because an empty dictionary has three members and a filled one has four under the same class
    // name. With the name alone, the second would refer to a shape that does not fit its values.
    auto [shape, isNew] = shapes.try_emplace({info.name, info.memberNames.size()}, id);
    if (!isNew) {
        // The short form carries the object's own id and the id of the record that first described
        // the shape, and repeats no names or types.
        out.WriteU8(static_cast<std::uint8_t>(Record::ClassWithId));
        out.WriteI32(id);
        out.WriteI32(shape->second);
        return;
    }
    out.WriteU8(static_cast<std::uint8_t>(info.isSystem ? Record::SystemClassWithMembersAndTypes
                                                        : Record::ClassWithMembersAndTypes));
    out.WriteI32(id);
    out.WriteString(info.name);
    out.WriteI32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames)
        out.WriteString(name);
    // All type codes come first and the details of each type after them, so this takes two loops.
    // ReadClassInfo reads them in the same two steps.
    for (const MemberType& type : info.memberTypes)
        out.WriteU8(static_cast<std::uint8_t>(type.binaryType));
    for (const MemberType& type : info.memberTypes) {
        if (type.binaryType == BinaryType::Primitive) out.WriteU8(static_cast<std::uint8_t>(type.primitive));
        if (type.binaryType == BinaryType::SystemClass) out.WriteString(type.className);
    }
    if (!info.isSystem) out.WriteI32(info.libraryId);
}

// A dictionary that never held an entry has no pair array, as .NET writes a new Dictionary.
void Writer::WriteDictionary(std::int32_t id, const NrbfObject::Value& value) {
    // Write stores time spans in place and queues only maps, so the index stays within MapKinds.
    const MapKind& kind = MapKinds[value.index()];
    const std::size_t count = MapSize(value);
    ClassInfo info{DictionaryName(kind), true, 0, {}, {}};
    info.Add("Version", PrimitiveMember(Primitive::Int32));
    info.Add("Comparer", SystemClassMember(ComparerName()));
    info.Add("HashSize", PrimitiveMember(Primitive::Int32));
    if (count > 0) info.Add("KeyValuePairs", SystemClassMember(PairName(kind) + "[]"));
    WriteClass(id, info);

    // The values go out in the order the members were added above. Version carries the entry
    // count; the reader checks its type but accepts any number.
    out.WriteI32(static_cast<std::int32_t>(count));
    // The first dictionary draws the comparer's id before that of its own pair array, and later
    // dictionaries reuse it.
    if (!comparerId) comparerId = nextId++;
    WriteReference(comparerId);
    out.WriteI32(count > 0 ? HashSizeFor(count) : 0);
    if (count > 0) {
        // The array gets its id now so that the reference can be written, but its record waits
        // until all dictionaries are out.
        pairArrays.push_back({nextId++, &value});
        WriteReference(pairArrays.back().id);
    }
}

void Writer::WritePairs(std::int32_t id, const NrbfObject::Value& value) {
    const MapKind& kind = MapKinds[value.index()];
    out.WriteU8(static_cast<std::uint8_t>(Record::Array));
    out.WriteI32(id);
    // The shape, a rank of 1 and the length, followed by the element type. That type is the pair's
    // name without the "[]" that the KeyValuePairs member carries.
    out.WriteU8(SingleDimensionArray);
    out.WriteI32(1);
    out.WriteI32(static_cast<std::int32_t>(MapSize(value)));
    out.WriteU8(static_cast<std::uint8_t>(BinaryType::SystemClass));
    out.WriteString(PairName(kind));

    // The first pair of a kind writes this description in full. Later pairs refer back to it, also
    // those in another dictionary of the same kind.
    ClassInfo pair{PairName(kind), true, 0, {}, {}};
    pair.Add("key", StringMember());
    pair.Add("value", ValueMember(kind));
    std::visit(
        [&](const auto& map) {
            // There is no WriteValue for a time span and nothing to iterate, so the branch must be
            // removed at compile time for that alternative.
            if constexpr (!std::is_same_v<std::decay_t<decltype(map)>, NrbfObject::TimeSpan>) {
                for (const auto& [key, entry] : map) {
                    // The minus applies to the value before the increment, so with nextId at 6 the
                    // pair gets -6 and the key that follows gets 7. The negative id keeps structs
                    // apart from objects that can be referred to.
                    WriteClass(-nextId++, pair);
                    WriteObjectString(key);
                    WriteValue(entry);
                }
            }
        },
        value);
}

// A member value as read: a number, a string, a null or a reference to resolve once all is read.
struct Value {
    enum class Kind { Number, Single, String, Null, Reference } kind = Kind::Null;
    std::int64_t number = 0;
    float single = 0;
    std::string text;
    std::int32_t id = 0;
};

// values[i] belongs to info->memberNames[i]. info points into Reader::infos, and offset is where
// the record began, for error messages.
struct ClassObject {
    const ClassInfo* info = nullptr;
    std::vector<Value> values;
    std::size_t offset = 0;
};

// The elements are held here directly and not in Reader::classes, since nothing looks a pair up by
// its id.
struct ArrayObject {
    std::string elementType;
    std::vector<ClassObject> elements;
    std::size_t offset = 0;
};

// First reads every record into tables (objects may refer forward), then builds the object from the
// root, checking each type name and reference on the way. Records nest at most two deep (an array and
// its pair structs), since member values may only be numbers, strings, nulls or references.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : in(bytes) {}
    bool Read(NrbfObject& object);
    const std::string& Error() const { return in.Error(); }

private:
    void ReadStream();
    Record NextRecord();
    std::int32_t ReadClass(Record type, std::size_t at, ClassObject& object);
    void ReadClassInfo(Record type, std::size_t at, std::int32_t id, ClassObject& object);
    MemberType ReadMemberType(BinaryType binaryType, std::size_t at);
    Value ReadValue(const MemberType& type);
    void ReadArray(std::size_t at);
    std::string ReadObjectString(std::size_t at);
    void Declare(std::int32_t id, std::size_t at);

    bool Build(NrbfObject& object);
    template <class Map>
    bool ReadDictionary(std::size_t from, const Value& reference, const MapKind& kind,
                        const std::string& where, Map& map);
    bool CheckComparer(std::size_t from, const Value& reference, const std::string& where);
    const ArrayObject* FindPairs(std::size_t from, const Value& reference, const MapKind& kind,
                                 const std::string& where);
    template <class Map>
    bool AddPair(const ClassObject& pair, const MapKind& kind, const std::string& where, Map& map);
    std::optional<std::string> Text(const Value& value) const;
    bool Refuse(std::size_t at, const std::string& message) {
        in.FailAt(at, message);
        return false;
    }

    // Both phases report their failures through this reader, so Error serves for malformed bytes
    // and for a wrong object alike.
    ByteReader in;
    std::int32_t rootId = 0;
    int recordCount = 0;
    // One id space for classes, arrays, strings and libraries. Pair structs stay out of it.
    std::set<std::int32_t> ids;
    std::map<std::int32_t, std::string> libraries;
    // A deque because adding at its end leaves references to existing elements valid;
    // ClassObject::info and metadata both point into it.
    std::deque<ClassInfo> infos;
    // The shapes that later class records may name. It is separate from classes because pair
    // structs define shapes too but are not stored there.
    std::map<std::int32_t, const ClassInfo*> metadata;
    std::map<std::int32_t, ClassObject> classes;
    std::map<std::int32_t, ArrayObject> arrays;
    std::map<std::int32_t, std::string> strings;
};

bool Reader::Read(NrbfObject& object) {
    ReadStream();
    if (in.HasFailed()) return false;
    // Build needs the caller's names and value kinds as its schema and fills in the values as it
    // goes. Working on a copy leaves the caller's object as it was when a later member turns out
    // to be wrong.
    NrbfObject result = object;
    if (!Build(result)) return false;
    object = std::move(result);
    return true;
}

void Reader::ReadStream() {
    if (static_cast<Record>(in.ReadU8()) != Record::Header) {
        in.FailAt(0, "not a serialization header");
        return;
    }
    rootId = in.ReadI32();
    in.ReadI32(); // the header id: no header records follow in a stored object
    const std::int32_t major = in.ReadI32();
    const std::int32_t minor = in.ReadI32();
    // The major version starts at offset 9, after the one-byte record type and two four-byte ids.
    if (!in.HasFailed() && (major != 1 || minor != 0)) {
        in.FailAt(9,
                  "format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
    }
    // The only way out without a failure is an end record with no bytes after it.
    while (!in.HasFailed()) {
        const std::size_t at = in.Offset();
        const Record type = NextRecord();
        if (in.HasFailed()) return;
        switch (type) {
        case Record::MessageEnd:
            if (in.Remaining() > 0) in.Fail(std::to_string(in.Remaining()) + " bytes follow the end record");
            return;
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes: {
            ClassObject object;
            // Strings among the members are declared while the record is being read, before the
            // record's own id. An id used by both is therefore reported at the class record.
            const std::int32_t id = ReadClass(type, at, object);
            Declare(id, at);
            // After a failure this may store an object without info. Nothing follows that pointer,
            // because the loop ends and Read returns before Build.
            classes.emplace(id, std::move(object));
            break;
        }
        case Record::Array:
            ReadArray(at);
            break;
        // The returned text is not needed here: the string is also kept in the table, where Text
        // finds it for members that refer to it.
        case Record::ObjectString:
            ReadObjectString(at);
            break;
        // A reference or a null also lands here, since both are valid only as a member value.
        default:
            in.FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(type)));
        }
    }
}

// The next record's type, after any library records before it.
Record Reader::NextRecord() {
    for (;;) {
        // Both exits for a failure return a type that means nothing, so callers must test
        // HasFailed before they look at it.
        if (++recordCount > MaxRecords) {
            in.Fail("more than " + std::to_string(MaxRecords) + " records");
            return Record::MessageEnd;
        }
        const std::size_t at = in.Offset();
        const auto type = static_cast<Record>(in.ReadU8());
        if (type != Record::Library || in.HasFailed()) return type;
        const std::int32_t id = in.ReadI32();
        std::string name = in.ReadString(MaxNameBytes);
        Declare(id, at);
        libraries.emplace(id, std::move(name));
    }
}

void Reader::Declare(std::int32_t id, std::size_t at) {
    // After a failed read the id may be no real id, and checking it would report a second,
    // misleading error.
    if (in.HasFailed()) return;
    // insert both tests and records the id, so a repeat is caught whichever kinds of record share
    // it.
    if (id <= 0)
        in.FailAt(at, "object id " + std::to_string(id) + " is not positive");
    else if (!ids.insert(id).second)
        in.FailAt(at, "object id " + std::to_string(id) + " is declared twice");
}

// Returns the record's object id; the values follow the member types of the record or of the
// earlier record it names.
std::int32_t Reader::ReadClass(Record type, std::size_t at, ClassObject& object) {
    object.offset = at;
    const std::int32_t id = in.ReadI32();
    // In the writer's example the second pair has id -8 and names -6 here. The record it names
    // must come earlier in the stream, unlike an object that a member refers to.
    if (type == Record::ClassWithId) {
        const std::int32_t metadataId = in.ReadI32();
        const auto known = metadata.find(metadataId);
        if (known != metadata.end())
            object.info = known->second;
        else if (!in.HasFailed())
            in.FailAt(at, "class record refers to undeclared metadata " + std::to_string(metadataId));
    } else {
        ReadClassInfo(type, at, id, object);
    }
    // object.info is set from here on, as each path that leaves it null has also recorded a
    // failure.
    if (in.HasFailed()) return id;
    for (const MemberType& member : object.info->memberTypes)
        object.values.push_back(ReadValue(member));
    return id;
}

void Reader::ReadClassInfo(Record type, std::size_t at, std::int32_t id, ClassObject& object) {
    // Added to the deque before it is filled, so the address stored below is the final one.
    ClassInfo& info = infos.emplace_back();
    info.isSystem = type == Record::SystemClassWithMembersAndTypes;
    info.name = in.ReadString(MaxNameBytes);
    const std::int32_t count = in.ReadI32();
    if (in.HasFailed()) return;
    // Checked before the loops, because the count decides how often they run and how much they
    // store. Both -1 and 65 are refused.
    if (count < 0 || count > MaxMembers) {
        in.FailAt(at, "class \"" + info.name + "\" declares " + std::to_string(count) + " members");
        return;
    }
    for (std::int32_t i = 0; i < count; ++i)
        info.memberNames.push_back(in.ReadString(MaxNameBytes));
    // The codes must be held back until all are read, because the details come after the last of
    // them. An Int32 member followed by a string member is stored as 0, 1 and then 8 for the
    // integer.
    std::vector<BinaryType> binaryTypes;
    for (std::int32_t i = 0; i < count; ++i)
        binaryTypes.push_back(static_cast<BinaryType>(in.ReadU8()));
    for (BinaryType binaryType : binaryTypes)
        info.memberTypes.push_back(ReadMemberType(binaryType, at));
    // The library must have been declared earlier in the stream. Build relies on this check when
    // it looks up the root's library name.
    if (!info.isSystem) {
        info.libraryId = in.ReadI32();
        if (!in.HasFailed() && !libraries.contains(info.libraryId)) {
            in.FailAt(at, "class \"" + info.name + "\" names undeclared library " +
                              std::to_string(info.libraryId));
        }
    }
    // Struct records may share an id; the later shape wins, as in .NET.
    metadata[id] = &info;
    // Objects read before keep their own shape when an id is reused, since they point to it
    // directly and not through metadata.
    object.info = &info;
}

MemberType Reader::ReadMemberType(BinaryType binaryType, std::size_t at) {
    MemberType type{binaryType, Primitive::None, {}, 0};
    switch (binaryType) {
    case BinaryType::Primitive:
        type.primitive = static_cast<Primitive>(in.ReadU8());
        // The test for a failed read keeps a truncated stream from being reported as an
        // unsupported type.
        if (type.primitive != Primitive::Boolean && type.primitive != Primitive::Int32 &&
            type.primitive != Primitive::Int64 && type.primitive != Primitive::Single &&
            type.primitive != Primitive::TimeSpan && !in.HasFailed()) {
            in.FailAt(at, "unsupported primitive type " + std::to_string(static_cast<int>(type.primitive)));
        }
        break;
    case BinaryType::String:
        break;
    case BinaryType::SystemClass:
        type.className = in.ReadString(MaxNameBytes);
        break;
    // Its details are read so that the stream stays in step, though no member that Build looks for
    // is declared this way.
    case BinaryType::Class:
        type.className = in.ReadString(MaxNameBytes);
        type.libraryId = in.ReadI32();
        break;
    default:
        if (!in.HasFailed())
            in.FailAt(at, "unsupported member type " + std::to_string(static_cast<int>(binaryType)));
    }
    return type;
}

Value Reader::ReadValue(const MemberType& type) {
    Value value;
    if (in.HasFailed()) return value;
    // Primitive values stand in the stream without a record byte. All other member types are
    // introduced by a nested record.
    if (type.binaryType == BinaryType::Primitive) {
        value.kind = Value::Kind::Number;
        switch (type.primitive) {
        case Primitive::Boolean:
            value.number = in.ReadU8();
            break;
        case Primitive::Int32:
            value.number = in.ReadI32();
            break;
        case Primitive::Single:
            value.kind = Value::Kind::Single;
            value.single = in.ReadF32();
            break;
        // Int64 and TimeSpan, both eight bytes; ReadMemberType has already refused primitives with
        // no case here.
        default:
            value.number = in.ReadI64();
        }
        return value;
    }
    const std::size_t at = in.Offset();
    const Record record = NextRecord();
    // A null needs no more work, because value still has its default kind.
    if (in.HasFailed() || record == Record::ObjectNull) return value;
    // The target is not looked up yet, since its record may come later in the stream.
    if (record == Record::MemberReference) {
        value.kind = Value::Kind::Reference;
        value.id = in.ReadI32();
    } else if (record == Record::ObjectString && type.binaryType == BinaryType::String) {
        value.kind = Value::Kind::String;
        value.text = ReadObjectString(at);
    } else {
        in.FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(record)) +
                          " for a member value");
    }
    return value;
}

void Reader::ReadArray(std::size_t at) {
    ArrayObject array;
    array.offset = at;
    const std::int32_t id = in.ReadI32();
    const std::uint8_t shape = in.ReadU8();
    const std::int32_t rank = in.ReadI32();
    if (!in.HasFailed() && (shape != SingleDimensionArray || rank != 1)) {
        in.FailAt(at, "array of shape " + std::to_string(shape) + " and rank " + std::to_string(rank) +
                          "; only single-dimension arrays are read");
        return;
    }
    // The length is checked against the bytes left before the loop, so a short stream that claims
    // a huge array is refused at once.
    const std::int32_t length = in.ReadI32();
    // Each element takes at least one byte, so a longer array cannot be real.
    if (!in.HasFailed() && (length < 0 || static_cast<std::size_t>(length) > in.Remaining())) {
        in.FailAt(at, "array length " + std::to_string(length) + " with " + std::to_string(in.Remaining()) +
                          " bytes left");
        return;
    }
    if (static_cast<BinaryType>(in.ReadU8()) != BinaryType::SystemClass && !in.HasFailed()) {
        in.FailAt(at, "array elements are not of a system class");
        return;
    }
    array.elementType = in.ReadString(MaxNameBytes);
    // The id is declared before the elements are read, so a key string that repeats it is reported
    // at the string.
    Declare(id, at);
    for (std::int32_t i = 0; i < length && !in.HasFailed(); ++i) {
        const std::size_t elementAt = in.Offset();
        const Record type = NextRecord();
        if (in.HasFailed()) break;
        // A ClassWithId record is accepted whatever shape it names; AddPair checks later that each
        // element really is a pair of the expected kind.
        if (type != Record::ClassWithId && type != Record::SystemClassWithMembersAndTypes) {
            in.FailAt(elementAt, "unexpected record type " + std::to_string(static_cast<int>(type)) +
                                     " for an array element");
            break;
        }
        // Element ids are not declared: structs are never referred to.
        ReadClass(type, elementAt, array.elements.emplace_back());
    }
    arrays.emplace(id, std::move(array));
}

std::string Reader::ReadObjectString(std::size_t at) {
    const std::int32_t id = in.ReadI32();
    std::string text = in.ReadString(MaxTextBytes);
    Declare(id, at);
    // The text is both stored and returned: the member that holds it inline uses the result, and
    // other members may refer to the same id.
    strings.emplace(id, text);
    return text;
}

// The value of a member declared with the given type, or null when there is no such member.
const Value* FindMember(const ClassObject& object, std::string_view name, const MemberType& expected) {
    // The first member with the name decides. If its type is wrong the result is null, even when a
    // later member with the same name would fit.
    const ClassInfo& info = *object.info;
    for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
        if (info.memberNames[i] != name) continue;
        const MemberType& type = info.memberTypes[i];
        // Class names count only for system classes, and they are compared without assemblies, so
        // a peer's other spelling of the core library still matches.
        const bool matches =
            type.binaryType == expected.binaryType && type.primitive == expected.primitive &&
            (type.binaryType != BinaryType::SystemClass || SameType(type.className, expected.className));
        return matches ? &object.values[i] : nullptr;
    }
    return nullptr;
}

// The Comparer member, whatever system class it is declared as: CheckComparer looks at the record.
const Value* FindComparer(const ClassObject& dictionary) {
    const ClassInfo& info = *dictionary.info;
    for (std::size_t i = 0; i < info.memberNames.size(); ++i)
        if (info.memberNames[i] == "Comparer" && info.memberTypes[i].binaryType == BinaryType::SystemClass)
            return &dictionary.values[i];
    return nullptr;
}

bool Reader::Build(NrbfObject& object) {
    // The root is found by the id from the header, so its record may stand anywhere in the stream.
    // The offset 1 in the error is where that id is stored.
    const auto rootEntry = classes.find(rootId);
    if (rootEntry == classes.end())
        return Refuse(1, "the root " + std::to_string(rootId) + " is not a class record");
    const ClassObject& root = rootEntry->second;
    const ClassInfo& info = *root.info;
    if (info.isSystem || !NamesClass(info.name, object.className)) {
        return Refuse(root.offset, "the root is a \"" + info.name + "\", not a \"" + object.className + "\"");
    }
    // With equal counts and each expected member found by name below, the stream has no unknown
    // members. The order of the members is free.
    if (info.memberNames.size() != object.members.size()) {
        return Refuse(root.offset, object.className + " has " + std::to_string(info.memberNames.size()) +
                                       " members, expected " + std::to_string(object.members.size()));
    }
    for (NrbfObject::Member& member : object.members) {
        const std::string where = object.className + "." + member.name;
        const std::size_t kind = member.value.index();
        const MemberType expected = kind == TimeSpanIndex ? PrimitiveMember(Primitive::TimeSpan)
                                                          : SystemClassMember(DictionaryName(MapKinds[kind]));
        const Value* value = FindMember(root, member.name, expected);
        if (!value) return Refuse(root.offset, where + " is missing or not of the expected type");
        // The alternative already held by the member selects the map type to fill, and kind is the
        // index of that same alternative.
        const bool ok = std::visit(
            [&](auto& target) {
                if constexpr (std::is_same_v<std::decay_t<decltype(target)>, NrbfObject::TimeSpan>) {
                    // FindMember has matched the TimeSpan type, for which ReadValue stores the
                    // ticks in number.
                    target.ticks = value->number;
                    return true;
                } else {
                    // The target began as a copy of the caller's map. Old entries would survive,
                    // and AddPair would refuse a key that is in both.
                    target.clear();
                    return ReadDictionary(root.offset, *value, MapKinds[kind], where, target);
                }
            },
            member.value);
        if (!ok) return false;
    }
    // The lookup cannot fail, because the root is not a system class and ReadClassInfo refuses
    // such a class when its library is undeclared.
    object.libraryName = libraries.at(info.libraryId);
    return true;
}

template <class Map>
bool Reader::ReadDictionary(std::size_t from, const Value& reference, const MapKind& kind,
                            const std::string& where, Map& map) {
    // A null member gives the end iterator just as an unknown id does, so one test covers both. An
    // id that belongs to a string or an array is not found here either.
    const auto entry = reference.kind == Value::Kind::Reference ? classes.find(reference.id) : classes.end();
    if (entry == classes.end()) return Refuse(from, where + " does not refer to a class record");
    const ClassObject& dictionary = entry->second;
    if (!dictionary.info->isSystem || !SameType(dictionary.info->name, DictionaryName(kind))) {
        return Refuse(dictionary.offset, where + " is a \"" + dictionary.info->name + "\"");
    }
    const Value* version = FindMember(dictionary, "Version", PrimitiveMember(Primitive::Int32));
    const Value* comparer = FindComparer(dictionary);
    const Value* hashSize = FindMember(dictionary, "HashSize", PrimitiveMember(Primitive::Int32));
    const Value* pairs = FindMember(dictionary, "KeyValuePairs", SystemClassMember(PairName(kind) + "[]"));
    // Without KeyValuePairs there must be three members, and with it four. If it is present with a
    // wrong type, pairs is null while the count is four, so the dictionary is refused and not
    // taken for an empty one.
    if (!version || !comparer || !hashSize || dictionary.info->memberNames.size() != (pairs ? 4u : 3u)) {
        return Refuse(dictionary.offset, where + ": the members are not Version, Comparer, HashSize and "
                                                 "KeyValuePairs of the expected types");
    }
    // This sign check is all the hash size is used for; the map is built from the pairs alone.
    if (hashSize->number < 0) return Refuse(dictionary.offset, where + ": negative hash size");
    if (!CheckComparer(dictionary.offset, *comparer, where)) return false;
    // The form in which WriteDictionary stores an empty map, which Build has already cleared.
    if (!pairs) return true;
    const ArrayObject* array = FindPairs(dictionary.offset, *pairs, kind, where);
    if (!array) return false;
    for (const ClassObject& pair : array->elements) {
        if (!AddPair(pair, kind, where, map)) return false;
    }
    return true;
}

bool Reader::CheckComparer(std::size_t from, const Value& reference, const std::string& where) {
    const auto entry = reference.kind == Value::Kind::Reference ? classes.find(reference.id) : classes.end();
    if (entry == classes.end())
        return Refuse(from, where + ": the comparer does not refer to a class record");
    const ClassObject& comparer = entry->second;
    const ClassInfo& info = *comparer.info;
    // The default comparer's name has a generic argument and is compared without assemblies. The
    // ordinal one has none and must match exactly. Its flag must be a Boolean, but the value does
    // not matter.
    const bool isDefault = SameType(info.name, ComparerName()) && info.memberNames.empty();
    const bool isOrdinal = info.name == OrdinalComparerName && info.memberNames.size() == 1 &&
                           FindMember(comparer, OrdinalIgnoreCaseMember, PrimitiveMember(Primitive::Boolean));
    if (!info.isSystem || !(isDefault || isOrdinal)) {
        return Refuse(comparer.offset, where + ": the comparer is a \"" + info.name +
                                           "\", not the default or the ordinal string comparer");
    }
    return true;
}

const ArrayObject* Reader::FindPairs(std::size_t from, const Value& reference, const MapKind& kind,
                                     const std::string& where) {
    const auto entry = reference.kind == Value::Kind::Reference ? arrays.find(reference.id) : arrays.end();
    if (entry == arrays.end()) {
        Refuse(from, where + ": KeyValuePairs does not refer to an array");
        return nullptr;
    }
    // The array record names the element type, so this is compared without the "[]" that the
    // member's declared type has.
    if (!SameType(entry->second.elementType, PairName(kind))) {
        Refuse(entry->second.offset, where + ": the pairs are \"" + entry->second.elementType + "\"");
        return nullptr;
    }
    return &entry->second;
}

template <class Map>
bool Reader::AddPair(const ClassObject& pair, const MapKind& kind, const std::string& where, Map& map) {
    // The lookups come first so that the single test below can cover class name, member count and
    // member types. The two names with a count of two leave no room for another member.
    const Value* key = FindMember(pair, "key", StringMember());
    const Value* value = FindMember(pair, "value", ValueMember(kind));
    if (!pair.info->isSystem || !SameType(pair.info->name, PairName(kind)) ||
        pair.info->memberNames.size() != 2 || !key || !value) {
        return Refuse(pair.offset, where + ": a pair is a \"" + pair.info->name +
                                       "\" without key and value of the "
                                       "expected types");
    }
    // The key may be stored inline or as a reference to a string record; Text resolves both.
    const std::optional<std::string> keyText = Text(*key);
    if (!keyText) return Refuse(pair.offset, where + ": a key is null or not a string");

    typename Map::mapped_type entry{};
    if constexpr (std::is_same_v<typename Map::mapped_type, std::string>) {
        // A null string value reads as empty, as the store's getters treat both alike.
        if (value->kind != Value::Kind::Null) {
            // Text gives no result for a null as well, which is why the null is tested separately
            // above.
            const std::optional<std::string> text = Text(*value);
            if (!text)
                return Refuse(pair.offset, where + ": the value of \"" + *keyText + "\" is not a string");
            entry = *text;
        }
    } else if constexpr (std::is_same_v<typename Map::mapped_type, float>) {
        entry = value->single;
    } else {
        // The declared type was matched to the kind, so for an Int32 map the number came from a
        // four-byte read and the cast loses nothing.
        entry = static_cast<typename Map::mapped_type>(value->number);
    }
    // A repeated key fails the whole read, so no entry silently wins over another.
    if (!map.emplace(*keyText, std::move(entry)).second) {
        return Refuse(pair.offset, where + ": the key \"" + *keyText + "\" appears twice");
    }
    return true;
}

std::optional<std::string> Reader::Text(const Value& value) const {
    if (value.kind == Value::Kind::String) return value.text;
    // A number or a null has no text. A reference has one only if its id belongs to a string
    // record, so an id of a class, an array or a missing object gives no result.
    if (value.kind != Value::Kind::Reference) return std::nullopt;
    const auto entry = strings.find(value.id);
    if (entry == strings.end()) return std::nullopt;
    return entry->second;
}

} // namespace

// Each call gets a new Writer, because ids, shapes and buffer are state for a single stream.
std::vector<std::uint8_t> NrbfCodec::Encode(const NrbfObject& object) { return Writer().Write(object); }

// On failure error is set and object keeps its old contents; on success error is not touched.
bool NrbfCodec::Decode(std::span<const std::uint8_t> bytes, NrbfObject& object, std::string& error) {
    // The size is checked before the first byte is read or any table is filled.
    if (bytes.size() > MaxStreamBytes) {
        error = "the stream is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                std::to_string(MaxStreamBytes);
        return false;
    }
    // Only running out of memory is turned into an ordinary error; any other exception passes to
    // the caller. Read assigns the result as its last step, so memory that runs out during parsing
    // or building leaves object unchanged.
    try {
        Reader reader(bytes);
        if (reader.Read(object)) return true;
        error = reader.Error();
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the stream";
    }
    return false;
}

} // namespace rb
