#pragma once
// How the machine reaches the network, judged from its interfaces: an interface that is up,
// has a link, is not the loopback and has an address beyond link-local counts. Mobile
// broadband modems ("ww...", "rmnet...") are carrier data; every other such interface,
// wired or wireless, is local area (what a phone calls Wi-Fi).

#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

struct NetworkInterfaceFacts {
  std::string name;
  bool up = false;
  bool running = false;  // has a link (carrier)
  bool loopback = false;
  bool routableAddress = false;  // an IPv4 or IPv6 address that is not link-local
};

// Local area wins over carrier data, as a phone prefers Wi-Fi.
NetworkReachability ClassifyReachability(const std::vector<NetworkInterfaceFacts>& interfaces);

// This machine's interfaces (getifaddrs), one entry per interface name.
std::vector<NetworkInterfaceFacts> ReadNetworkInterfaces();

inline NetworkReachability GetNetworkReachability() {
  return ClassifyReachability(ReadNetworkInterfaces());
}

}  // namespace engine
