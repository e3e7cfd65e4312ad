#pragma once

namespace rb {

// The axis along which a capsule's round ends lie.
enum class CapsuleDirection2D { Vertical, Horizontal };

} // namespace rb
