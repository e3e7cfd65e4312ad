#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Category name → scene names, read from a categories text. Categories keep the order in which
// their names first appear; names compare exactly.
//
// Grammar, line by line: a line containing "#" opens a category named by the text after its last
// "#". Each following line that is not blank and has no "#" is one scene name; the first blank or
// "#" line closes the category and may open the next. Lines outside a category are ignored. A name
// that occurs again replaces the earlier block in place. Names and scene names are trimmed of white
// space, then of ";" (so a line of only ";" is the empty scene name).
class CategoryMap {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> levels;

        bool operator==(const Entry&) const = default;
    };

    // Lines are separated by `separator`: "\n" in a text asset, ";" in the remote field.
    static CategoryMap Parse(std::string_view text, char separator);

    // The scene names of a category, or nullptr when the text has no such category.
    const std::vector<std::string>* Find(std::string_view name) const;
    std::vector<std::string>* Find(std::string_view name);
    // Adds the category at the end, or replaces the levels of one of that name where it stands.
    void Set(std::string name, std::vector<std::string> levels);

    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<Entry>& Entries() { return entries; }
    bool operator==(const CategoryMap&) const = default;

private:
    std::vector<Entry> entries;
};

} // namespace rb
