#pragma once

#include <functional>
#include <string_view>

namespace rb {

// Engine-wide log. Lines go to stderr unless a sink is installed (tests capture with LogCapture).
// Main thread only.
class Log {
  public:
    enum class Level { Info, Warn, Error };
    using Sink = std::function<void(Level, std::string_view text)>;

    // printf-style; the text carries no trailing line feed.
    [[gnu::format(printf, 1, 2)]] static void Info(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void Warn(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void Error(const char* format, ...);

    // Routes every later line to sink (an empty sink restores stderr); returns the sink it replaced.
    static Sink SetSink(Sink sink);
};

} // namespace rb
