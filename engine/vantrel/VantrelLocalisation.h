#pragma once

#include "engine/vantrel/VantrelLanguage.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace rb {

// Localised strings: one flat JSON object {"key": "text"} per language, <folder>/<code>.json.
class VantrelLocalisation {
public:
    // Reads the tables of the current language and of English (the fallback) from folder.
    void SetFolder(const std::filesystem::path& folder);

    VantrelLanguage CurrentLanguage() const { return language; }
    // Later strings come in language; its table is read now.
    void ChangeLanguage(VantrelLanguage language);

    // The current language's text for key, with each "{0}".."{4}" replaced by the matching argument.
    // Falls back to the English text, then to the key itself. Other braces are left as they stand, so
    // a translation with a stray "{" or a "{1}" without an argument still shows.
    std::string GetLocalizedString(std::string_view key,
                                   std::initializer_list<std::string_view> args = {}) const;
    // Whether the current language's own table has key.
    bool HasLocalizedMessage(std::string_view key) const;

    // The table name of a language: "en", "ru", "zh-hans"; "" for a value the SDK does not name.
    static const char* Code(VantrelLanguage language);

private:
    using Table = std::unordered_map<std::string, std::string>;
    Table ReadTable(VantrelLanguage language) const;

    std::filesystem::path folder;
    VantrelLanguage language = VantrelLanguage::English;
    Table current;
    Table english;
    // Keys already reported missing, so a text looked up every frame logs once.
    mutable std::unordered_set<std::string> reportedMissing;
};

} // namespace rb
