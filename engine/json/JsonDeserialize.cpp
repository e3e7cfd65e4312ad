/*
 * Runs nlohmann's SAX parser over the text with a handler that keeps a stack of open containers.
 * Scalars go straight to Add, which stores them in the innermost open container, or as the root
 * when none is open. A start event pushes a frame; the matching end event pops it and passes the
 * finished container to Add as a value of its parent. A handler that returns false stops the
 * parse, and the first message kept in error becomes the result.
 */
#include "engine/json/JsonDeserialize.h"

#include "engine/json/detail/JsonLibraryError.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace rb {

namespace {

// Builds JsonValues from nlohmann's SAX events, which hand over a float's raw text.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(std::string_view text) : text(text) {}

    JsonValue root;
    std::string error;

    bool null() override { return Add(JsonValue()); }
    bool boolean(bool value) override { return Add(JsonValue(value)); }
    bool number_integer(number_integer_t value) override { return Add(JsonValue(int64_t{value})); }

    // The parser sends non-negative integers here and negative ones to number_integer, so only
    // this handler needs the upper range check: 9223372036854775807 passes and 9223372036854775808
    // is refused.
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Refuse("the number " + std::to_string(value) + " at " + Path() + NotAnInteger());
        return Add(JsonValue(static_cast<int64_t>(value)));
    }

    // Integers too large for 64 bits also arrive here, already rounded to a double, so only the
    // raw text can tell them apart. "1.5e3" is stored as 1500.0, while "1e3" is refused.
    bool number_float(number_float_t value, const string_t& text) override {
        if (text.find('.') == string_t::npos)
            return Refuse("the number " + text + " at " + Path() + NotAnInteger());
        return Add(JsonValue(double{value}));
    }

    bool string(string_t& value) override { return Add(JsonValue(std::move(value))); }
    bool binary(binary_t&) override { return Refuse("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }

    bool key(string_t& key) override {
        Frame& frame = frames.back();
        // insert copies the key, so it can still be moved into the frame. That happens before
        // Refuse because Path reads it: {"a":1,"a":2} reports /a.
        if (!frame.seenKeys.insert(key).second) {
            frame.key = std::move(key);
            return Refuse("duplicate key at " + Path());
        }
        frame.key = std::move(key);
        return true;
    }

    // The argument takes over the members before Close runs, so popping the frame does not destroy
    // them.
    bool end_object() override { return Close(JsonValue(std::move(frames.back().members))); }
    bool end_array() override { return Close(JsonValue(std::move(frames.back().items))); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        return Refuse(detail::DescribeJsonLibraryError(text, position, ex));
    }

private:
    // One open container: items fills for an array; members, key and seenKeys serve an object.
    struct Frame {
        bool isObject = false;
        JsonValue::Array items;
        JsonValue::Object members;
        // The name waiting for its value; Add moves it out, and the next key event sets it again.
        std::string key;
        std::unordered_set<std::string> seenKeys;
    };

    std::string_view text;
    std::vector<Frame> frames;

    static std::string NotAnInteger() {
        return " has no decimal point, so it must be a 64-bit integer, and it is not one";
    }

    // Returns false so that a handler can record the message and stop the parser in one statement.
    bool Refuse(std::string message) {
        // The first refusal is the cause; nlohmann reports another after a handler returns false.
        if (error.empty()) error = std::move(message);
        return false;
    }

    bool Add(JsonValue value) {
        if (frames.empty()) {
            root = std::move(value);
        } else if (Frame& frame = frames.back(); frame.isObject) {
            frame.members.push_back({std::move(frame.key), std::move(value)});
        } else {
            frame.items.push_back(std::move(value));
        }
        return true;
    }

    bool Open(bool isObject) {
        // Checked before the push, so 256 containers may be open at once and the 257th is refused.
        if (frames.size() >= static_cast<size_t>(kMaxJsonDepth))
            return Refuse("nesting deeper than " + std::to_string(kMaxJsonDepth) + " at " + Path());
        frames.emplace_back().isObject = isObject;
        return true;
    }

    bool Close(JsonValue container) {
        frames.pop_back();
        return Add(std::move(container));
    }

    // Where the next value goes, as a JSON pointer ("/categories/0/lock_k").
    std::string Path() const {
        if (frames.empty()) return "the top level";
        std::string path;
        // A child joins its parent only when it closes, so items.size() is the index of the
        // element being read, at each level. In {"a":[1,2,1e3]} the refused number is at /a/2.
        for (const Frame& frame : frames)
            path += "/" + (frame.isObject ? frame.key : std::to_string(frame.items.size()));
        return path;
    }
};

} // namespace

JsonParseResult JsonDeserialize(std::string_view text) {
    Builder builder(text);
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text, &builder);
    } catch (const std::exception& ex) {
        builder.error = detail::JsonLibraryMessage(ex);
    }
    if (parsed && builder.error.empty()) return {std::move(builder.root), {}};
    // IsOk looks only at error, so a failure without a message needs this fallback text to count
    // as one.
    return {JsonValue(), builder.error.empty() ? "unreadable JSON" : builder.error};
}

} // namespace rb
