#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace rb {

namespace detail {
inline void FormatInto(std::ostringstream& out, std::string_view fmt) { out << fmt; }

template <class First, class... Rest>
void FormatInto(std::ostringstream& out, std::string_view fmt, const First& first, const Rest&... rest) {
    size_t hole = fmt.find("{}");
    if (hole == std::string_view::npos) {
        out << fmt;
        return;
    }
    out << fmt.substr(0, hole) << first;
    FormatInto(out, fmt.substr(hole + 2), rest...);
}
} // namespace detail

// Replaces each "{}" in turn with the next argument, as written by operator<<.
// (The standard library here predates std::format.)
template <class... Args> std::string Format(std::string_view fmt, const Args&... args) {
    std::ostringstream out;
    detail::FormatInto(out, fmt, args...);
    return out.str();
}

} // namespace rb
