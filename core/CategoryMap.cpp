/*
 * Turns a categories text into an ordered list of named level lists. Parse cuts the text into
 * lines, gathers scene names in one open entry and hands each finished entry to Set, which appends
 * it or overwrites the levels of an existing name. Lookups are linear scans over the entries.
 */
#include "core/CategoryMap.h"

#include "core/StringExtensions.h"

namespace rb {

namespace {

std::string TrimSemicolons(std::string_view text) {
    size_t begin = text.find_first_not_of(';');
    // Text that is empty or only semicolons gives an empty name.
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(';');
    return std::string(text.substr(begin, end - begin + 1));
}

std::string CleanName(std::string_view text) {
    return TrimSemicolons(StringExtensions::TrimWhiteSpace(text));
}

// The views point into the caller's text, which must outlive them. A trailing separator adds an
// empty last line: "a;" split at ";" gives "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text, char separator) {
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

} // namespace

CategoryMap CategoryMap::Parse(std::string_view text, char separator) {
    CategoryMap map;
    bool isOpen = false;
    Entry open;
    // Does nothing when no category is open, so stray lines may call it freely.
    auto close = [&] {
        if (isOpen) map.Set(std::move(open.name), std::move(open.levels));
        isOpen = false;
    };
    for (std::string_view line : SplitLines(text, separator)) {
        size_t hash = line.rfind('#');
        bool blank = StringExtensions::TrimWhiteSpace(line).empty();
        if (isOpen && !blank && hash == std::string_view::npos) {
            // A line of only ";" is not blank: it names the empty scene, which then fails to load.
            open.levels.push_back(CleanName(line));
            continue;
        }
        close();
        if (hash != std::string_view::npos) {
            // "x#A;" opens A: everything up to the last "#" is dropped and the semicolon trimmed.
            open = Entry{CleanName(line.substr(hash + 1)), {}};
            isOpen = true;
        }
    }
    // Stores a category that runs to the end of the text.
    close();
    return map;
}

const std::vector<std::string>* CategoryMap::Find(std::string_view name) const {
    for (const Entry& entry : entries)
        if (entry.name == name) return &entry.levels;
    return nullptr;
}

std::vector<std::string>* CategoryMap::Find(std::string_view name) {
    // Casting const away is legal because this overload runs on a non-const map.
    return const_cast<std::vector<std::string>*>(static_cast<const CategoryMap&>(*this).Find(name));
}

void CategoryMap::Set(std::string name, std::vector<std::string> levels) {
    if (std::vector<std::string>* existing = Find(name)) {
        *existing = std::move(levels);
        return;
    }
    entries.push_back({std::move(name), std::move(levels)});
}

} // namespace rb
