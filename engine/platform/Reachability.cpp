/*
 * Answers from the state of the local interfaces, sending nothing. A process-wide flag is checked
 * first, and while it is set the interface scan is skipped.
 */
#include "engine/platform/Reachability.h"

#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace rb {

namespace {

bool& ForcedOffline() {
    // Runs once, on the first call, so later changes to the environment variable have no effect;
    // only the exact text 1 forces offline.
    static bool offline = [] {
        const char* value = std::getenv("RIDDLEBOX_OFFLINE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return offline;
}

// IPv6 link-local addresses (fe80::/10) exist on every interface that is merely up.
bool IsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
}

} // namespace

bool Reachability::IsReachable() {
    if (ForcedOffline()) return false;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
        bool isUp = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        // getifaddrs may list an interface with a null ifa_addr, so that is tested before
        // IsRoutable reads the family.
        found = isUp && !(i->ifa_flags & IFF_LOOPBACK) && i->ifa_addr && IsRoutable(i->ifa_addr);
    }
    freeifaddrs(interfaces);
    return found;
}

void Reachability::SetForcedOffline(bool offline) { ForcedOffline() = offline; }

bool Reachability::IsForcedOffline() { return ForcedOffline(); }

} // namespace rb
