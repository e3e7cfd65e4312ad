/*
 * Checks that forcing offline makes Reachability report no connection, and that lifting it brings
 * back the real check, whose answer is not asserted.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

using namespace rb;

TEST(Reachability, ForcingOfflineOverridesTheRealCheck) {
    bool forced = Reachability::IsForcedOffline();
    Reachability::SetForcedOffline(true);
    EXPECT_FALSE(Reachability::IsReachable());
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetForcedOffline(false);
    EXPECT_FALSE(Reachability::IsForcedOffline());
    Reachability::IsReachable(); // the real check: any answer, no crash, no wait
    Reachability::SetForcedOffline(forced);
}
