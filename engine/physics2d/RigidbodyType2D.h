#pragma once

namespace rb {

// Dynamic bodies react to forces and contacts; kinematic ones move only by velocity or script;
// static ones never move by themselves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

} // namespace rb
