#pragma once

namespace rb {

// Force: mass x world units / s^2, applied over the step. Impulse: mass x world units / s, at once.
enum class ForceMode2D { Force, Impulse };

} // namespace rb
