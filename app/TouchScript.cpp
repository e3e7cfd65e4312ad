/*
 * Reads a touch script and replays it into Input frame by frame. Load fetches the text and passes
 * it to Parse, which checks each entry in turn and keeps a map of the fingers that are down, so
 * the stored list is in frame order and each finger's phases follow on from one another. A
 * separate scan of the raw text finds the line of each entry for the messages. The stored events
 * are replaced after the last entry has passed, so a bad script leaves the earlier list in place.
 * Feed relies on these checks and makes none.
 */
#include "app/TouchScript.h"

#include "app/AppOptions.h"
#include "engine/core/Format.h"
#include "engine/data/DataNode.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"

#include <cctype>
#include <map>
#include <string_view>

namespace rb {

namespace {
constexpr int kMaxFinger = 63;

// The line each element of a JSON list starts on; the text is known to be valid JSON.
std::vector<int> ElementLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1, depth = 0;
    bool inString = false, escaped = false, expectElement = false;
    for (const char c : text) {
        // Brackets and commas inside a string must not count. escaped covers the one character
        // after a backslash, so an escaped quote does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '\n') ++line;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // The first character after the outer '[' or one of its commas begins an element; the test
        // for ']' keeps an empty list from yielding a line.
        if (depth == 1 && expectElement && c != ']') {
            lines.push_back(line);
            expectElement = false;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // True for the outermost bracket alone; opening a nested one clears the flag, so its
            // members are not taken for elements.
            expectElement = ++depth == 1;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',') {
            expectElement = depth == 1;
        }
    }
    return lines;
}
} // namespace

bool TouchScript::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!Files::ReadText(path, text, error, kMaxFileBytes)) {
        error = "cannot read the touches file " + error;
        return false;
    }
    return Parse(path, text, error);
}

bool TouchScript::Parse(const std::string& source, const std::string& text, std::string& error) {
    DataDocument doc;
    if (!doc.Parse(text, error)) {
        error = source + ": not valid JSON: " + error;
        return false;
    }
    const DataNode list = doc.Root();
    if (!list.IsArray()) {
        error = source + ": expected a list of touches, found " + list.Describe();
        return false;
    }
    const std::vector<int> lines = ElementLines(text);
    std::vector<Event> parsed;
    std::map<int, size_t> down; // finger -> the entry that put it down
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode n = list[i];
        // Sets the message and returns false, so a check can fail in one statement. Lines count
        // from 1 and touches from 0, as in "taps.json:3: touch 2: ...".
        auto fail = [&](const std::string& what) {
            error = Format("{}:{}: touch {}: {}", source, i < lines.size() ? lines[i] : 0, i, what);
            return false;
        };
        if (!n.IsObject()) return fail("expected an object, found " + n.Describe());
        // A misspelt key is reported by its own name.
        for (const std::string& key : n.MemberNames())
            if (key != "frame" && key != "finger" && key != "phase" && key != "x" && key != "y")
                return fail("unknown key \"" + key + "\"");
        Event e;
        const DataNode frame = n.Member("frame"), finger = n.Member("finger"), phase = n.Member("phase");
        const DataNode x = n.Member("x"), y = n.Member("y");
        if (!frame.IsInteger() || frame.AsInt() < 0 || frame.AsInt() > kMaxFrames)
            return fail(Format("\"frame\" must be a whole number from 0 to {}, found {}", kMaxFrames,
                               frame.Describe()));
        if (!finger.IsInteger() || finger.AsInt() < 0 || finger.AsInt() > kMaxFinger)
            return fail(Format("\"finger\" must be a whole number from 0 to {}, found {}", kMaxFinger,
                               finger.Describe()));
        if (!x.IsNumber() || !y.IsNumber()) return fail("\"x\" and \"y\" must be numbers");
        // "Began" as the engine names it, or "began".
        std::string p = phase.IsString() ? phase.AsString() : "";
        // tolower is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char.
        for (char& c : p)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (p == "began")
            e.phase = TouchPhase::Began;
        else if (p == "moved")
            e.phase = TouchPhase::Moved;
        else if (p == "ended")
            e.phase = TouchPhase::Ended;
        else if (p == "canceled")
            e.phase = TouchPhase::Canceled;
        else
            return fail("\"phase\" must be began, moved, ended or canceled, found " + phase.Describe());
        // Both values were range-checked above, so narrowing them to int loses nothing.
        e.frame = static_cast<int>(frame.AsInt());
        e.finger = static_cast<int>(finger.AsInt());
        e.position = {static_cast<float>(x.AsDouble()), static_cast<float>(y.AsDouble())};

        // Equal frames are allowed, so several fingers can act in one frame; Feed plays them in
        // file order.
        if (!parsed.empty() && e.frame < parsed.back().frame)
            return fail(Format("frame {} comes after frame {}; touches must be in frame order", e.frame,
                               parsed.back().frame));
        // Began needs the finger to be up, the other phases need it down. If entry 0 puts finger 0
        // down and entry 3 does so again with no end between, the message points back to touch 0.
        const auto held = down.find(e.finger);
        if (e.phase == TouchPhase::Began) {
            if (held != down.end())
                return fail(Format("finger {} is already down since touch {} (line {})", e.finger,
                                   held->second, held->second < lines.size() ? lines[held->second] : 0));
            down[e.finger] = i;
        } else {
            if (held == down.end()) return fail(Format("finger {}: {} without began", e.finger, p));
            // Ended and canceled free the finger for a new began; moved keeps it down. A finger
            // still down at the end of the list is accepted.
            if (e.phase != TouchPhase::Moved) down.erase(held);
        }
        parsed.push_back(e);
    }
    events = std::move(parsed);
    return true;
}

void TouchScript::Feed(int frame) const {
    // Scans the whole list on each call and keeps no position, so frames can be fed in any order
    // or more than once.
    for (const Event& e : events) {
        if (e.frame != frame) continue;
        switch (e.phase) {
        case TouchPhase::Began:
            Input::FingerDown(e.finger, e.position);
            break;
        case TouchPhase::Moved:
        // Parse never produces Stationary; it is listed so the switch covers that phase too.
        case TouchPhase::Stationary:
            Input::FingerMove(e.finger, e.position);
            break;
        case TouchPhase::Ended:
            Input::FingerUp(e.finger, e.position);
            break;
        case TouchPhase::Canceled:
            Input::FingerCancel(e.finger);
            break;
        }
    }
}

} // namespace rb
