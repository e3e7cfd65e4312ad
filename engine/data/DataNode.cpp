/*
 * Parses JSON text into a tree of nodes and serves it through light read-only views.
 * DataDocument::Parse feeds the library's events to a Builder, which keeps a stack of open
 * containers and moves each finished one into its parent, until the outermost becomes the root. A
 * DataNode is only a pointer into that tree; its accessors check the kind first and answer with a
 * zero, empty or missing value when it does not fit. Parsing again replaces the tree, so views of
 * its inner values do not survive that.
 */
#include "engine/data/DataNode.h"

#include "engine/core/Format.h"
#include "engine/json/detail/JsonLibraryError.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace rb {

namespace {

// Node and Member contain each other; this works because std::vector accepts an incomplete element
// type.
struct Member;

// One value of a document. Objects keep their members in the order of the text, so errors and member
// lists follow the file, and a sorted index beside them, so finding a key stays cheap in big objects.
struct Node {
    DataNode::Kind kind = DataNode::Kind::Null;
    bool boolean = false;
    bool isUnsigned = false; // an integer above the largest int64
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double real = 0;
    std::string text;
    std::vector<Node> items;
    std::vector<Member> members;
    std::vector<std::uint32_t> sortedMembers; // indices into members, by key
};

struct Member {
    std::string key;
    Node value;
};

// DataNode holds an untyped pointer, so whatever non-null pointer it is built from must be to a
// Node.
const Node* N(const void* p) { return static_cast<const Node*>(p); }

// Beyond this, nesting is refused rather than followed: every reader of a tree recurses.
constexpr std::size_t kMaxDepth = 512;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed, and then UTF-8 bytes above 0x7F would be negative and pass for
        // control characters below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            // One hex digit per half byte: a newline, 0x0A, ends as 0 and a.
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string NumberText(const Node& n) {
    if (n.kind == DataNode::Kind::Integer)
        return n.isUnsigned ? std::to_string(n.unsignedInteger) : std::to_string(n.integer);
    char buffer[32];
    // Writes the shortest text that reads back as the same double, whatever the locale; 32
    // characters are ample for that.
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, n.real);
    return std::string(buffer, end.ptr);
}

// Builds Nodes from the library's events. Its parser is iterative, so only our own depth limit bounds
// the tree.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(std::string_view text) : text(text) {}

    Node root;
    std::string error;

    bool null() override { return Add(Node{}); }
    bool boolean(bool value) override {
        Node n;
        n.kind = DataNode::Kind::Bool;
        n.boolean = value;
        return Add(std::move(n));
    }
    bool number_integer(number_integer_t value) override {
        Node n;
        n.kind = DataNode::Kind::Integer;
        n.integer = value;
        return Add(std::move(n));
    }
    bool number_unsigned(number_unsigned_t value) override {
        Node n;
        n.kind = DataNode::Kind::Integer;
        // The library reports non-negative integers here, so those that fit are stored as signed
        // like the negative ones. Only from 9223372036854775808 up is the unsigned field used.
        if (value > static_cast<std::uint64_t>(INT64_MAX)) {
            n.isUnsigned = true;
            n.unsignedInteger = value;
        } else {
            n.integer = static_cast<std::int64_t>(value);
        }
        return Add(std::move(n));
    }
    bool number_float(number_float_t value, const string_t&) override {
        Node n;
        n.kind = DataNode::Kind::Real;
        n.real = value;
        return Add(std::move(n));
    }
    bool string(string_t& value) override {
        Node n;
        n.kind = DataNode::Kind::String;
        n.text = std::move(value);
        return Add(std::move(n));
    }
    bool binary(binary_t&) override { return Refuse("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(DataNode::Kind::Object); }
    bool start_array(std::size_t) override { return Open(DataNode::Kind::Array); }
    bool key(string_t& key) override {
        // The key arrives before its value and waits in the frame until Add takes it.
        stack.back().key = std::move(key);
        return true;
    }
    bool end_object() override {
        Node& object = stack.back().node;
        // Sorts indices and leaves the members in file order: keys b, a, c give 1, 0, 2. Member
        // relies on this order for its search, and it also puts equal keys side by side for the
        // check below.
        std::vector<std::uint32_t>& order = object.sortedMembers;
        order.resize(object.members.size());
        for (std::uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return object.members[a].key < object.members[b].key;
        });
        // Which of two equal keys was meant is unknowable, so neither is taken.
        for (std::size_t i = 1; i < order.size(); ++i) {
            const std::string& key = object.members[order[i]].key;
            if (key == object.members[order[i - 1]].key) {
                // Add has moved the key out of the frame, so it is put back for Path() to end in
                // the duplicate's name.
                stack.back().key = key;
                return Refuse("duplicate key " + Quoted(key) + " at " + Path());
            }
        }
        return Close();
    }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        return Refuse(detail::DescribeJsonLibraryError(text, position, ex));
    }

private:
    struct Frame {
        Node node;
        std::string key; // of the member being read, in an object
    };

    bool Refuse(std::string message) {
        // The first refusal is the cause; the library reports another after a handler returns false.
        if (error.empty()) error = std::move(message);
        return false;
    }

    // Takes both plain values and closed containers. With no container open, the value is the
    // whole document.
    bool Add(Node value) {
        if (stack.empty()) {
            root = std::move(value);
        } else if (Frame& frame = stack.back(); frame.node.kind == DataNode::Kind::Object) {
            frame.node.members.push_back({std::move(frame.key), std::move(value)});
        } else {
            frame.node.items.push_back(std::move(value));
        }
        return true;
    }

    bool Open(DataNode::Kind kind) {
        // Tested before the push, so 512 containers may be open at once and the next one is
        // refused.
        if (stack.size() >= kMaxDepth)
            return Refuse(Format("nesting deeper than {} at {}", kMaxDepth, Path()));
        stack.emplace_back().node.kind = kind;
        return true;
    }

    bool Close() {
        // The node is moved out before the pop destroys its frame; after the pop, the parent is on
        // top and Add puts the node there.
        Node done = std::move(stack.back().node);
        stack.pop_back();
        return Add(std::move(done));
    }

    // Where the next value goes, as a JSON pointer ("/objects/0/children").
    std::string Path() const {
        if (stack.empty()) return "the top level";
        std::string path;
        // An array contributes its count of finished items, which is the index of the next: while
        // the third element of "objects" is read, the path is "/objects/2".
        for (const Frame& frame : stack)
            path +=
                "/" + (frame.node.kind == DataNode::Kind::Object ? frame.key
                                                                 : std::to_string(frame.node.items.size()));
        return path;
    }

    std::string_view text;
    std::vector<Frame> stack;
};

} // namespace

// A view without a pointer is Missing, which differs from a null written in the text.
DataNode::Kind DataNode::GetKind() const { return value ? N(value)->kind : Kind::Missing; }

bool DataNode::AsBool() const { return IsBool() && N(value)->boolean; }

int64_t DataNode::AsInt() const {
    if (IsInteger()) return N(value)->isUnsigned ? INT64_MAX : N(value)->integer;
    // Converting a double outside the int64 range is undefined, hence the clamp; its upper bound
    // is the largest double below 2^63. Fractions are cut toward zero: 2.9 gives 2, and 1e30 gives
    // 9223372036854774784.
    if (IsNumber()) return static_cast<int64_t>(std::clamp(N(value)->real, -0x1p63, 0x1p63 - 1024));
    return 0;
}

double DataNode::AsDouble() const {
    // Integers beyond 2^53 may be rounded here, as a double cannot hold them all.
    if (IsInteger())
        return N(value)->isUnsigned ? static_cast<double>(N(value)->unsignedInteger)
                                    : static_cast<double>(N(value)->integer);
    return IsNumber() ? N(value)->real : 0.0;
}

std::string DataNode::AsString() const { return IsString() ? N(value)->text : std::string(); }

size_t DataNode::Size() const {
    if (IsArray()) return N(value)->items.size();
    if (IsObject()) return N(value)->members.size();
    return 0;
}

DataNode DataNode::operator[](size_t index) const {
    if (!IsArray() || index >= N(value)->items.size()) return DataNode();
    return DataNode(&N(value)->items[index]);
}

DataNode DataNode::Member(std::string_view key) const {
    if (!IsObject()) return DataNode();
    const Node& object = *N(value);
    const auto found =
        std::lower_bound(object.sortedMembers.begin(), object.sortedMembers.end(), key,
                         [&](std::uint32_t i, std::string_view k) { return object.members[i].key < k; });
    // The search stops at the first key not less than the wanted one, so equality still has to be
    // checked: "b" among a and c lands on c and is reported as missing.
    if (found == object.sortedMembers.end() || object.members[*found].key != key) return DataNode();
    return DataNode(&object.members[*found].value);
}

std::vector<std::string> DataNode::MemberNames() const {
    std::vector<std::string> names;
    if (!IsObject()) return names;
    names.reserve(N(value)->members.size());
    for (const auto& member : N(value)->members)
        names.push_back(member.key);
    return names;
}

std::string DataNode::Describe() const {
    switch (GetKind()) {
    case Kind::Missing:
        return "nothing";
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return AsBool() ? "true" : "false";
    case Kind::Integer:
    case Kind::Real:
        return "the number " + NumberText(*N(value));
    case Kind::String:
        return "the string " + Quoted(N(value)->text);
    case Kind::Array:
        return Format("an array of {} items", Size());
    case Kind::Object:
        return "an object";
    }
    return "nothing";
}

struct DataDocument::Impl {
    Node root;
};

DataDocument::DataDocument() : impl(new Impl) {}
DataDocument::~DataDocument() { delete impl; }
// The tree changes hands without being copied, so views into it stay valid under the new owner.
// The source gets an empty tree, which keeps impl non-null for Root and Parse.
DataDocument::DataDocument(DataDocument&& o) noexcept : impl(o.impl) { o.impl = new Impl; }
DataDocument& DataDocument::operator=(DataDocument&& o) noexcept {
    // The former tree passes to the source document and lives until that one is destroyed or
    // parsed into again.
    std::swap(impl, o.impl);
    return *this;
}

bool DataDocument::Parse(std::string_view text, std::string& error) {
    Builder builder(text);
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text, &builder);
    } catch (const std::exception& ex) {
        // An exception that escapes the parser becomes an ordinary failure with a message, and
        // replaces any refusal noted before.
        builder.error = detail::JsonLibraryMessage(ex);
    }
    if (parsed && builder.error.empty()) {
        impl->root = std::move(builder.root);
        return true;
    }
    error = builder.error.empty() ? "unreadable JSON" : builder.error;
    // A failed parse also discards the previous contents: Root() then gives a Null node, as it
    // does for a new document.
    impl->root = Node{};
    return false;
}

DataNode DataDocument::Root() const { return DataNode(&impl->root); }

} // namespace rb
