#pragma once

#include "engine/log/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Collects every log line while alive, then restores the previous sink. For tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    // The number of lines at level whose text contains fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Log::Sink previous;
};

} // namespace rb
