#include "engine/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace rb {

namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(Log::Level level) {
    switch (level) {
    case Log::Level::Info:
        return "info";
    case Log::Level::Warn:
        return "warn";
    case Log::Level::Error:
        return "error";
    }
    return "?";
}

void Write(Log::Level level, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);

    if (const Log::Sink& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
}

} // namespace

void Log::Info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Write(Level::Info, format, args);
    va_end(args);
}

void Log::Warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Write(Level::Warn, format, args);
    va_end(args);
}

void Log::Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Write(Level::Error, format, args);
    va_end(args);
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

} // namespace rb
