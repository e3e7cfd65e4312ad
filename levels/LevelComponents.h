#pragma once

namespace rb {

// Makes the special levels' scripts available to scene files.
void RegisterLevelComponents();

} // namespace rb
