// This machine's own network addresses, to show a player who would
// connect to it.
#ifndef PLATFORM_LOCAL_ADDRESSES_H
#define PLATFORM_LOCAL_ADDRESSES_H

#include <string>
#include <vector>

// The numeric addresses of the interfaces that are up, loopback and IPv6
// link-local ones left out (they need a scope a player cannot type).
std::vector<std::string> localAddresses(bool withIpv6);

#endif
