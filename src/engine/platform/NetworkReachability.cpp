/*
 * Judges from the system's interface list whether the machine is online, and by which kind of
 * link. ReadNetworkInterfaces gathers the facts, and ClassifyReachability decides from those facts
 * alone, so it can be run on made-up lists.
 */
#include "engine/platform/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace engine {

namespace {

bool IsCarrierName(const std::string& name) {
  return name.starts_with("ww") || name.starts_with("rmnet");
}

// An interface may be listed without an address, hence the null check. Families other than IPv4
// and IPv6 do not count.
bool IsRoutable(const sockaddr* addr) {
  if (!addr) return false;
  if (addr->sa_family == AF_INET) {
    // Host byte order puts the first octet in the top bits, which the shifts below depend on.
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(addr)->sin_addr.s_addr);
    // 169.254.0.0/16 is link-local, 127.0.0.0/8 the machine itself.
    return ip != 0 && (ip >> 16) != 0xA9FE && (ip >> 24) != 127;
  }
  if (addr->sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr;
    return !IN6_IS_ADDR_UNSPECIFIED(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
  }
  return false;
}

}  // namespace

NetworkReachability ClassifyReachability(const std::vector<NetworkInterfaceFacts>& interfaces) {
  bool carrier = false;
  for (const auto& i : interfaces) {
    if (!i.up || !i.running || i.loopback || !i.routableAddress) continue;
    // The first usable local interface settles the answer; a carrier one is only remembered, so
    // list order does not matter.
    if (!IsCarrierName(i.name)) return NetworkReachability::ViaLocalArea;
    carrier = true;
  }
  return carrier ? NetworkReachability::ViaCarrierData : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceFacts> ReadNetworkInterfaces() {
  std::vector<NetworkInterfaceFacts> found;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return found;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    // getifaddrs lists an interface once per address, so entries with the same name are merged,
    // and a fact holds if any of them shows it.
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const NetworkInterfaceFacts& f) { return f.name == a->ifa_name; });
    if (it == found.end()) {
      found.push_back({a->ifa_name});
      it = found.end() - 1;
    }
    it->up = it->up || (a->ifa_flags & IFF_UP);
    it->running = it->running || (a->ifa_flags & IFF_RUNNING);
    it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK);
    it->routableAddress = it->routableAddress || IsRoutable(a->ifa_addr);
  }
  ::freeifaddrs(list);
  return found;
}

}  // namespace engine
