/*
 * Turns the command line into an AppOptions and builds the usage text. Parse works on a local
 * copy: it cuts an inline "=value" off each argument, then passes the option to one of two
 * lambdas, one for options with a value and one for plain switches, and range-checks numbers
 * through the two helpers. The caller's object is assigned after the last check, so a failed parse
 * leaves it as it was and sets the error text. Paths and scene names are kept as text, without a
 * look at the disk.
 */
#include "app/AppOptions.h"

#include "engine/core/Format.h"

#include <charconv>
#include <cstring>
#include <optional>

namespace rb {

namespace {
// from_chars skips no spaces and takes no plus sign, and the end check refuses trailing text:
// "240" passes, while " 240", "+240" and "240px" fail. A number too big for int fails as well.
// Negative numbers pass, so callers check the range.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "640x1136" gives 640 and 1136. "640x" fails on its empty second half
// and "1x2x3" because "2x3" is no whole number. width may already be overwritten when this returns
// false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= AppOptions::kMaxSide && height <= AppOptions::kMaxSide;
}
} // namespace

std::string AppOptions::Usage() {
    return Format(
        "usage: riddlebox [options]   (an option's value may also follow \"=\": --frames=240)\n"
        "  --help                  show this list\n"
        "  --headless              no display: draw off screen with software GL (needs --frames)\n"
        "  --frames N              run N frames of 1/60 s (1 to {}), then save and exit\n"
        "  --size WxH              screen size in pixels, each up to {} (default 640x1136; a window\n"
        "                          too big for the desktop is scaled down)\n"
        "  --data-dir DIR          folder for saved progress and analytics (default $RIDDLEBOX_DATA_DIR,\n"
        "                          else $XDG_DATA_HOME/riddlebox or ~/.local/share/riddlebox)\n"
        "  --remote-config FILE    remote configuration to use instead of the network\n"
        "  --touches FILE          replay touches: a JSON list of {\"frame\", \"finger\", \"phase\", \"x\", "
        "\"y\"}\n"
        "                          in frame order (phase began, moved, ended or canceled; pixels from\n"
        "                          the bottom left; frames 0 to {})\n"
        "  --screenshot FILE       write the last frame as a PNG\n"
        "  --scene NAME            the scene to start with (default Boot); a level scene plays through\n"
        "                          the main scene, without the boot\n"
        "Escape or closing the window saves and quits.\n",
        kMaxFrames, kMaxSide, kMaxFrames);
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--name=value" is "--name value".
        std::optional<std::string> inlineValue;
        // rfind from position 0 tests the prefix alone. The cut is at the first '=', so
        // "--data-dir=a=b" keeps "a=b" as its value.
        if (const size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = arg.substr(equals + 1);
            arg.resize(equals);
        }
        auto value = [&](std::string& into) {
            if (inlineValue) {
                into = *inlineValue;
            } else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
                // Stepping i keeps the loop from reading the value as the next option. A next
                // argument that starts with "--" is not taken, so "--frames --headless" reports a
                // missing value; such a value can still be given after "=".
                into = argv[++i];
            } else {
                error = arg + " needs a value";
                return false;
            }
            // Catches "--scene=" and a quoted empty argument, since an empty string in these
            // fields means the option was not given.
            if (into.empty()) {
                error = arg + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&](bool& into) {
            if (inlineValue) {
                // Without this "--headless=0" would switch headless on.
                error = arg + " takes no value";
                return false;
            }
            into = true;
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            if (!flag(o.help)) return false;
        } else if (arg == "--headless") {
            if (!flag(o.headless)) return false;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            // The lower bound keeps -1, the mark for an endless run, from being asked for by hand.
            if (!ParseInt(text, o.frames) || o.frames < 1 || o.frames > kMaxFrames) {
                error = Format("--frames needs a whole number from 1 to {}, not \"{}\"", kMaxFrames, text);
                return false;
            }
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!ParseSize(text, o.width, o.height)) {
                error = Format("--size needs WIDTHxHEIGHT in pixels, each from 1 to {} (such as 640x1136), "
                               "not \"{}\"",
                               kMaxSide, text);
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (arg == "--remote-config") {
            if (!value(o.remoteConfig)) return false;
        } else if (arg == "--touches") {
            if (!value(o.touchesFile)) return false;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return false;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // Checked after the loop so the two options may come in either order. With --help nothing is
    // run, so the rule is waived.
    if (o.headless && o.frames < 0 && !o.help) {
        error = "--headless needs --frames N";
        return false;
    }
    out = std::move(o);
    return true;
}

} // namespace rb
