#pragma once

namespace rb {

// Whether the internet can be reached: some network interface other than loopback is up and has an
// address. It tells nothing about a particular server, and costs no traffic.
class Reachability {
public:
    // False while forced offline.
    static bool IsReachable();
    // Makes the game behave as if offline, for tests and for playing the offline paths. Starts
    // forced when the environment variable RIDDLEBOX_OFFLINE is 1.
    static void SetForcedOffline(bool offline);
    static bool IsForcedOffline();
};

} // namespace rb
