/*
 * Counts each error and warning, then hands the line to the installed sink, or to stderr when
 * there is none. The sink and the counts are shared by the whole process.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace rb {

namespace {
// A local static is built on first use, so logging works even during another file's static
// initialisation.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
int errorCount = 0;
int warningCount = 0;
} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) ++errorCount;
    if (level == LogLevel::Warning) ++warningCount;
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The view need not end in a null, so its length is passed.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

int Log::ErrorCount() { return errorCount; }
int Log::WarningCount() { return warningCount; }
void Log::ResetCounts() { errorCount = warningCount = 0; }

} // namespace rb
