#pragma once
// Where a request comes from. Behind a reverse proxy every connection comes from the proxy, so the player's
// address is taken from X-Forwarded-For, but only when the connection comes from a proxy we were told to
// trust: anyone else could write any address there.
#include <boost/asio/ip/address.hpp>

#include <string>
#include <vector>

namespace cubrix::server {

// A list of addresses and ranges ("10.0.0.1, 192.168.0.0/16, ::1").
class TAddressList {
  public:
    // Throws std::invalid_argument naming the entry that is neither an address nor a range.
    static TAddressList Parse(const std::string& text);
    bool Contains(const boost::asio::ip::address& address) const;
    bool Empty() const { return Ranges.empty(); }

  private:
    struct TRange {
        boost::asio::ip::address_v6 Base; // IPv4 kept as IPv4-mapped IPv6
        unsigned PrefixBits = 128;
    };
    std::vector<TRange> Ranges;
};

// The player's address: the connection's peer, or for a trusted proxy the right-most address of
// X-Forwarded-For that is not itself a trusted proxy (the left part can be written by the player).
std::string ClientAddress(const boost::asio::ip::address& peer, const std::string& forwardedFor,
                          const TAddressList& trustedProxies);

// The unit that limits count against: an IPv4 address, or the /64 network of an IPv6 address (one
// subscriber usually holds a whole /64). Text that is no address is returned unchanged.
std::string AddressKey(const std::string& address);

} // namespace cubrix::server
