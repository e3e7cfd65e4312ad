#pragma once

#include <string>

namespace rb {

// The sprite of a chapter's icon under "images/category_icons/". The name may come from the remote
// record, so only letters, digits, '_' and '-' are taken; anything else (a path) gives no sprite.
std::string CategoryIcon(const std::string& icon);

} // namespace rb
