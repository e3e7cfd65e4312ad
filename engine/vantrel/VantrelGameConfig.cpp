/*
 * Reads the remote settings record from JSON, starting from a default-constructed
 * VantrelGameConfig and overwriting only the members whose values pass their checks. FromFile
 * loads the text and passes it to FromText, which walks two tables tying JSON keys to members, one
 * for integers and one for strings. A rejected value adds a message to problems and leaves its
 * member alone; an unreadable file, bad JSON or a missing game_settings object leaves the whole
 * record at its defaults.
 */
#include "engine/vantrel/VantrelGameConfig.h"

#include "engine/files/Files.h"
#include "engine/json/JsonDeserialize.h"

#include <limits>

namespace rb {

namespace {

// One row of the integer table: a JSON key, the member it fills and the smallest value accepted.
// The pointer to member lets a single loop write to whichever member the row names.
struct IntField {
    const char* key;
    int32_t VantrelGameConfig::*member;
    // Divisors, counts and positions the readers rely on being sane.
    int32_t minimum = std::numeric_limits<int32_t>::min();
};

struct StringField {
    const char* key;
    std::string VantrelGameConfig::*member;
};

using C = VantrelGameConfig;

// Drives both the reading and the unknown-key check, so a new integer setting needs a row here or
// its key is reported and ignored. Rows without a third value accept the full int32_t range.
const IntField intFields[] = {
    {"rateus_popup_level", &C::rateus_popup_level},
    {"replay_buttons", &C::replay_buttons},
    {"simple_version", &C::simple_version},
    {"cross_promo", &C::cross_promo},
    {"cross_promo_inteval", &C::cross_promo_inteval, 0},
    {"show_ads_on_failed", &C::show_ads_on_failed},
    {"categories_on", &C::categories_on},
    {"categories_auto_unlock", &C::categories_auto_unlock},
    {"categories_show_vip_header", &C::categories_show_vip_header},
    {"levels_unlock_with_ad", &C::levels_unlock_with_ad},
    {"levels_ad_first", &C::levels_ad_first, 1},
    {"levels_ad_interval", &C::levels_ad_interval, 0}, // 0 has a meaning: only the first is an advert level
    {"no_level_locks", &C::no_level_locks},
    {"icon_mode", &C::icon_mode},
    {"unlocked_build", &C::unlocked_build},
    {"enable_gift_screen", &C::enable_gift_screen},
    {"gift_per_level", &C::gift_per_level, 1},
    {"enable_daily_bonus", &C::enable_daily_bonus},
    {"daily_bonus_minutes", &C::daily_bonus_minutes, 0},
};

const StringField stringFields[] = {
    {"remote_levels", &C::remote_levels},
    {"categories_remote", &C::categories_remote},
    {"categories_info_remote", &C::categories_info_remote},
    {"gift_chapters", &C::gift_chapters},
};

// "content/remote_config.json: game_settings.gift_per_level: "
std::string Place(std::string_view source, std::string_view key) {
    return std::string(source) + ": game_settings." + std::string(key) + ": ";
}

void ReadInt(const IntField& field, const JsonValue& value, std::string_view source,
             VantrelGameConfig& config, std::vector<std::string>& problems) {
    // Member access binds tighter than .*, so this is config.*(field.member).
    int32_t& target = config.*field.member;
    // Built before any write, so it names the value that stays.
    const std::string keeping = "; keeping " + std::to_string(target);
    if (!value.IsInt()) {
        problems.push_back(Place(source, field.key) + "expected an integer, found " + value.Describe() +
                           keeping);
        return;
    }
    const int64_t number = value.AsInt();
    // Compared as 64-bit before the cast, which would otherwise alter large numbers. For
    // gift_per_level the minimum is 1, so 0 is refused and 1 accepted; 2147483648 is one too many
    // for any field.
    if (number < field.minimum || number > std::numeric_limits<int32_t>::max()) {
        problems.push_back(
            Place(source, field.key) + "expected an integer from " + std::to_string(field.minimum) + " to " +
            std::to_string(std::numeric_limits<int32_t>::max()) + ", found " + value.Describe() + keeping);
        return;
    }
    target = static_cast<int32_t>(number);
}

bool IsKnownKey(std::string_view key) {
    for (const IntField& field : intFields) {
        if (key == field.key) return true;
    }
    for (const StringField& field : stringFields) {
        if (key == field.key) return true;
    }
    return false;
}

} // namespace

VantrelGameConfig VantrelGameConfig::FromText(std::string_view text, std::string_view source,
                                              std::vector<std::string>& problems) {
    VantrelGameConfig config;
    const JsonParseResult parsed = JsonDeserialize(text);
    if (!parsed.IsOk()) {
        problems.push_back(std::string(source) + ": " + parsed.error + "; keeping every default");
        return config;
    }
    const JsonValue* settings = parsed.value.Find("game_settings");
    if (!settings || !settings->IsObject()) {
        problems.push_back(std::string(source) +
                           ": expected an object member \"game_settings\"; keeping every default");
        return config;
    }

    // An absent key is not a problem: its member keeps the default and no message is added.
    for (const IntField& field : intFields) {
        if (const JsonValue* value = settings->Find(field.key))
            ReadInt(field, *value, source, config, problems);
    }
    for (const StringField& field : stringFields) {
        const JsonValue* value = settings->Find(field.key);
        if (!value) continue;
        if (value->IsString()) {
            // An empty string is accepted too and replaces the default.
            config.*field.member = value->AsString();
        } else {
            problems.push_back(Place(source, field.key) + "expected a string, found " + value->Describe() +
                               "; keeping the default");
        }
    }
    // An unknown key is almost always a misspelt one, whose value would otherwise vanish unnoticed.
    for (const JsonValue::Member& member : settings->AsObject()) {
        if (!IsKnownKey(member.key)) problems.push_back(Place(source, member.key) + "unknown key, ignored");
    }
    return config;
}

VantrelGameConfig VantrelGameConfig::FromFile(const std::filesystem::path& file,
                                              std::vector<std::string>& problems) {
    std::string text, error;
    if (!Files::ReadText(file, text, error, kMaxFileBytes)) {
        problems.push_back(error + "; keeping every default");
        return VantrelGameConfig();
    }
    // The path goes along as the source, the prefix that FromText puts on its messages.
    return FromText(text, file.string(), problems);
}

} // namespace rb
