#pragma once

#include "engine/core/Format.h"

#include <functional>
#include <string>
#include <string_view>

namespace rb {

enum class LogLevel { Info, Warning, Error };

// The engine's log: stderr by default, with a sink tests can install to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args> static void Info(std::string_view fmt, const Args&... args) {
        Write(LogLevel::Info, Format(fmt, args...));
    }
    template <class... Args> static void Warning(std::string_view fmt, const Args&... args) {
        Write(LogLevel::Warning, Format(fmt, args...));
    }
    template <class... Args> static void Error(std::string_view fmt, const Args&... args) {
        Write(LogLevel::Error, Format(fmt, args...));
    }

    static void Write(LogLevel level, std::string_view line);
    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
    // Errors and warnings written since start-up or the last reset (tests read these).
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();
};

} // namespace rb
