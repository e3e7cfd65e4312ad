/*
 * Builds the sprite path of a chapter icon once every character of its name has passed a check.
 */
#include "screens/CategoryIcon.h"

#include <algorithm>

namespace rb {

std::string CategoryIcon(const std::string& icon) {
    // The empty name needs its own test, because all_of is true for an empty range.
    const bool plain = !icon.empty() && std::all_of(icon.begin(), icon.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
    return plain ? "images/category_icons/" + icon : std::string();
}

} // namespace rb
