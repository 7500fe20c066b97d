/*
 * Lists this machine's unicast IPv4 addresses as text, and its IPv6 ones when withIpv6 is set,
 * from GetAdaptersAddresses. Adapters that are not up and the loopback adapter are skipped, and so
 * are IPv6 link-local addresses. The buffer starts at 16 KB and is resized to the size the call
 * reports, for at most three tries. Any other failure gives an empty list.
 */
#include "platform/local_addresses.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <vector>

std::vector<std::string> localAddresses(bool withIpv6) {
    std::vector<std::string> addresses;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list can grow between the call that sizes it and the one that fills it.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; attempt++) {
        buffer.resize(size);
        // With AF_INET the call returns no IPv6 addresses at all, which is why the loop below
        // needs no withIpv6 check.
        result = GetAdaptersAddresses(withIpv6 ? AF_UNSPEC : AF_INET,
                                      GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                      nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return addresses;
    // The adapters are a linked list stored inside buffer, so buffer must outlive this walk.
    for (auto *adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()); adapter; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
            continue;
        for (auto *each = adapter->FirstUnicastAddress; each; each = each->Next) {
            sockaddr *address = each->Address.lpSockaddr;
            char text[INET6_ADDRSTRLEN];
            if (address->sa_family == AF_INET) {
                auto *v4 = reinterpret_cast<sockaddr_in *>(address);
                if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text))
                    addresses.push_back(text);
            } else if (address->sa_family == AF_INET6) {
                auto *v6 = reinterpret_cast<sockaddr_in6 *>(address);
                if (!IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text))
                    addresses.push_back(text);
            }
        }
    }
    return addresses;
}
