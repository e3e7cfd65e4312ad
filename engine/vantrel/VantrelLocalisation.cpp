/*
 * Serves localised texts from two in-memory tables, the current language's and English's, read
 * from JSON files when the folder or language is set, so a lookup does no file work. SetFolder
 * fills both tables; ChangeLanguage replaces the current one and can come before SetFolder, when
 * it just remembers the language. GetLocalizedString tries current, then English, then returns the
 * key. Missing files and bad entries are logged and leave gaps in a table rather than stopping
 * anything.
 */
#include "engine/vantrel/VantrelLocalisation.h"

#include "engine/files/Files.h"
#include "engine/json/JsonDeserialize.h"
#include "engine/log/Log.h"

#include <cassert>

namespace rb {

namespace {

// Makes one pass and does not scan inserted values again, so an argument holding "{1}" shows as
// written. "{0}/{1}" with "3" and "5" gives "3/5"; with "3" alone it gives "3/{1}".
std::string Format(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            static_cast<size_t>(text[i + 1] - '0') < args.size()) {
            result += args.begin()[text[i + 1] - '0'];
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

void VantrelLocalisation::SetFolder(const std::filesystem::path& folder) {
    this->folder = folder;
    english = ReadTable(VantrelLanguage::English);
    // English is copied, not read twice. The copy keeps current complete on its own, which
    // HasLocalizedMessage needs as it ignores the fallback.
    current = language == VantrelLanguage::English ? english : ReadTable(language);
    // The tables may now hold what was missing before, so each gap may be logged once more.
    reportedMissing.clear();
}

void VantrelLocalisation::ChangeLanguage(VantrelLanguage language) {
    this->language = language;
    current = language == VantrelLanguage::English ? english : ReadTable(language);
    reportedMissing.clear();
    Log::Info("language: {} ({})", Code(language), static_cast<int>(language));
}

std::string VantrelLocalisation::GetLocalizedString(std::string_view key,
                                                    std::initializer_list<std::string_view> args) const {
    assert(args.size() <= 5 && "the SDK takes at most five format values");
    const std::string name(key);
    if (auto found = current.find(name); found != current.end()) return Format(found->second, args);
    // insert tells whether the key is new to the set; this write in a const method is why the set
    // is mutable.
    if (reportedMissing.insert(name).second) Log::Warning("strings: no \"{}\" in {}", name, Code(language));
    if (auto found = english.find(name); found != english.end()) return Format(found->second, args);
    return name;
}

bool VantrelLocalisation::HasLocalizedMessage(std::string_view key) const {
    return current.contains(std::string(key));
}

// No default case, so a compiler that checks enum switches can point out an added language without
// a code.
const char* VantrelLocalisation::Code(VantrelLanguage language) {
    switch (language) {
    case VantrelLanguage::Arabic:
        return "ar";
    case VantrelLanguage::Chinese:
        return "zh";
    case VantrelLanguage::English:
        return "en";
    case VantrelLanguage::French:
        return "fr";
    case VantrelLanguage::German:
        return "de";
    case VantrelLanguage::Italian:
        return "it";
    case VantrelLanguage::Japanese:
        return "ja";
    case VantrelLanguage::Korean:
        return "ko";
    case VantrelLanguage::Portuguese:
        return "pt";
    case VantrelLanguage::Russian:
        return "ru";
    case VantrelLanguage::Spanish:
        return "es";
    case VantrelLanguage::ChineseSimplified:
        return "zh-hans";
    case VantrelLanguage::ChineseTraditional:
        return "zh-hant";
    case VantrelLanguage::Hindi:
        return "hi";
    }
    return "";
}

VantrelLocalisation::Table VantrelLocalisation::ReadTable(VantrelLanguage language) const {
    Table table;
    const std::string code = Code(language);
    // Before SetFolder, or for a language without a code, the empty table sends lookups on to
    // English or the key.
    if (folder.empty() || code.empty()) return table;
    const std::filesystem::path file = folder / (code + ".json");
    std::string text, error;
    if (!Files::ReadText(file, text, error)) {
        Log::Info("strings: no table {}; texts stay as authored", error);
        return table;
    }
    const JsonParseResult parsed = JsonDeserialize(text);
    if (!parsed.IsOk() || !parsed.value.IsObject()) {
        Log::Error("strings: {}: {}", file.string(),
                   parsed.IsOk() ? "expected an object of strings" : parsed.error);
        return table;
    }
    for (const JsonValue::Member& member : parsed.value.AsObject()) {
        if (member.value.IsString()) {
            // emplace keeps the first text should a key come twice.
            table.emplace(member.key, member.value.AsString());
        } else {
            Log::Error("strings: {}: \"{}\": expected a string, found {}; skipped", file.string(), member.key,
                       member.value.Describe());
        }
    }
    return table;
}

} // namespace rb
