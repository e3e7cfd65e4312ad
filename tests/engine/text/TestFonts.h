#pragma once

#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>
#include <string>

namespace rb {

// The default system chain, loaded once for the whole test run (the CJK collection is large).
inline FontLibrary& TestFonts() {
    static FontLibrary fonts;
    static const bool loaded = [] {
        std::string error;
        const bool ok = fonts.AddDefaultFonts("", error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    EXPECT_TRUE(loaded) << "default fonts missing: run tools/setup.sh";
    return fonts;
}

} // namespace rb
