#pragma once

namespace rb {

// The small icon of a local notification (the large one is always the app's icon).
enum class NotificationIcon { App, Star };

} // namespace rb
