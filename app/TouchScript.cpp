#include "app/TouchScript.h"

#include "engine/core/Format.h"
#include "engine/data/DataNode.h"
#include "engine/input/Input.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace rb {

bool TouchScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the touches file " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(path, text.str(), error);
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
    std::vector<Event> parsed;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode n = list[i];
        auto fail = [&](const std::string& what) {
            error = Format("{}: touch {}: {}", source, i, what);
            return false;
        };
        if (!n.IsObject()) return fail("expected an object, found " + n.Describe());
        for (const std::string& key : n.MemberNames())
            if (key != "frame" && key != "finger" && key != "phase" && key != "x" && key != "y")
                return fail("unknown key \"" + key + "\"");
        Event e;
        const DataNode frame = n.Member("frame"), finger = n.Member("finger"), phase = n.Member("phase");
        const DataNode x = n.Member("x"), y = n.Member("y");
        if (!frame.IsInteger() || frame.AsInt() < 0 || frame.AsInt() > 1000000)
            return fail("\"frame\" must be a whole number from 0, found " + frame.Describe());
        if (!finger.IsInteger() || finger.AsInt() < 0 || finger.AsInt() > 63)
            return fail("\"finger\" must be a whole number from 0 to 63, found " + finger.Describe());
        if (!x.IsNumber() || !y.IsNumber()) return fail("\"x\" and \"y\" must be numbers");
        // "Began" as the engine names it, or "began".
        std::string p = phase.IsString() ? phase.AsString() : "";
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
        e.frame = static_cast<int>(frame.AsInt());
        e.finger = static_cast<int>(finger.AsInt());
        e.position = {static_cast<float>(x.AsDouble()), static_cast<float>(y.AsDouble())};
        parsed.push_back(e);
    }
    events = std::move(parsed);
    return true;
}

void TouchScript::Feed(int frame) const {
    for (const Event& e : events) {
        if (e.frame != frame) continue;
        switch (e.phase) {
        case TouchPhase::Began:
            Input::FingerDown(e.finger, e.position);
            break;
        case TouchPhase::Moved:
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
