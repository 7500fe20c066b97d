/*
 * Lists this machine's IPv4 addresses as text, and its IPv6 ones when withIpv6 is set, in the
 * order getifaddrs gives its interfaces. Interfaces that are down or loopback are skipped, and so
 * are IPv6 link-local addresses. When getifaddrs fails the list comes back empty; otherwise the
 * interface list is freed before returning.
 */
#include "platform/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

std::vector<std::string> localAddresses(bool withIpv6) {
    std::vector<std::string> addresses;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (ifaddrs *each = list; each; each = each->ifa_next) {
        // An entry may have no address at all, so ifa_addr is tested before its family is read.
        if (!each->ifa_addr || !(each->ifa_flags & IFF_UP) || (each->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET6_ADDRSTRLEN];
        if (each->ifa_addr->sa_family == AF_INET) {
            auto *address = reinterpret_cast<sockaddr_in *>(each->ifa_addr);
            if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                addresses.push_back(text);
        } else if (withIpv6 && each->ifa_addr->sa_family == AF_INET6) {
            auto *address = reinterpret_cast<sockaddr_in6 *>(each->ifa_addr);
            if (!IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr) &&
                inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text))
                addresses.push_back(text);
        }
    }
    freeifaddrs(list);
    return addresses;
}
