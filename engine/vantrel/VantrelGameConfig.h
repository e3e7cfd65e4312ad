#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// The game's remote configuration: the "game_settings" member of the SDK's remote record. Each field
// takes the remote key of the same name; an absent, wrongly typed or out-of-range key keeps the default.
struct VantrelGameConfig {
    int32_t rateus_popup_level = 3;
    std::string remote_levels;
    int32_t replay_buttons = 0;
    int32_t simple_version = 0;
    int32_t cross_promo = 0;
    int32_t cross_promo_inteval = 5; // the remote key is spelt this way
    int32_t show_ads_on_failed = 0;
    int32_t categories_on = 1;
    int32_t categories_auto_unlock = 1;
    int32_t categories_show_vip_header = 0;
    int32_t levels_unlock_with_ad = 0;
    int32_t levels_ad_first = 8;
    int32_t levels_ad_interval = 10;
    int32_t no_level_locks = 0;
    int32_t icon_mode = 0;
    int32_t unlocked_build = 0;
    std::string categories_remote;
    std::string categories_info_remote;
    int32_t enable_gift_screen = 0;
    int32_t gift_per_level = 9;
    std::string gift_chapters = "cat_tap;cat_iq;cat_emoji;cat_countries;cat_artefacts;cat_slice;cat_hidden;"
                                "cat_color_fill;cat_assemble;cat_puzzle;cat_color_fill2";
    int32_t enable_daily_bonus = 0;
    int32_t daily_bonus_minutes = 1440;

    // Reads {"game_settings": {...}}. Never fails: each problem, named by source and key, is appended
    // to problems and the value concerned keeps its default.
    static VantrelGameConfig FromText(std::string_view text, std::string_view source,
                                      std::vector<std::string>& problems);
    // A record file is a few kilobytes; anything longer than this is refused.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // As FromText; a missing or unreadable file, or one that is no regular file or longer than
    // kMaxFileBytes, is one problem and leaves every default.
    static VantrelGameConfig FromFile(const std::filesystem::path& file, std::vector<std::string>& problems);

    bool operator==(const VantrelGameConfig&) const = default;
};

} // namespace rb
