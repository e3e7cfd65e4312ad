#include "app/AppOptions.h"

#include <charconv>
#include <cstring>

namespace rb {

namespace {
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 && height > 0 &&
           width <= 8192 && height <= 8192;
}
} // namespace

std::string AppOptions::Usage() {
    return "usage: riddlebox [options]\n"
           "  --help                  show this list\n"
           "  --headless              no display: draw off screen with software GL (needs --frames)\n"
           "  --frames N              run N frames of 1/60 s, then exit\n"
           "  --size WxH              screen size in pixels (default 640x1136)\n"
           "  --data-dir DIR          folder for saved progress\n"
           "  --remote-config FILE    remote configuration to use instead of the network\n"
           "  --touches FILE          replay touches: a JSON list of {\"frame\", \"finger\", \"phase\", \"x\", \"y\"}\n"
           "                          (phase began, moved, ended or canceled; pixels from the bottom left)\n"
           "  --screenshot FILE       write the last frame as a PNG\n"
           "  --scene NAME            the scene to start with (default Boot)\n";
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            if (!ParseInt(text, o.frames) || o.frames < 1) {
                error = "--frames needs a whole number of at least 1, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!ParseSize(text, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (such as 640x1136), not \"" + text + "\"";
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
    if (o.headless && o.frames < 0 && !o.help) {
        error = "--headless needs --frames N";
        return false;
    }
    out = std::move(o);
    return true;
}

} // namespace rb
