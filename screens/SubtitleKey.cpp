/*
 * Turns a key into its name by a linear scan of the enum's table; unlisted values give "none".
 */
#include "screens/SubtitleKey.h"

namespace rb {

std::string_view SubtitleKeyName(SubtitleKey key) {
    for (const auto& [name, value] : EnumNames<SubtitleKey>::values)
        if (value == key) return name;
    return "none";
}

} // namespace rb
