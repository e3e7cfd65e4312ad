/*
 * Installs a sink that appends to lines and puts the old one back on destruction, so nested
 * captures must end in reverse order.
 */
#include "engine/log/LogCapture.h"

namespace rb {

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

// An empty fragment is found in any text, so it counts every line at level.
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int count = 0;
    for (const Line& line : lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

} // namespace rb
