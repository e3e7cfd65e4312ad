#pragma once

namespace rb {

// The remote record's easy mode (simple_version above 0): conditions read it when they start.
struct EasyMode {
    static bool IsOn();
};

} // namespace rb
