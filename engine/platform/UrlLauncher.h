#pragma once

#include <string>
#include <string_view>

namespace rb {

// Opens a web address outside the game, such as the app's store page. The desktop only logs it.
class UrlLauncher {
public:
    static void Open(std::string_view url);
    // The last address opened, empty before the first; for tests.
    static const std::string& LastOpened();
};

} // namespace rb
