/*
 * Finds the player's address behind trusted proxies and reduces addresses to the unit that limits
 * count. Every address and range is held as IPv6, with IPv4 mapped, so one prefix comparison
 * serves both families. TAddressList::Parse builds the ranges from text, Contains tests them,
 * ClientAddress walks X-Forwarded-For against them, and AddressKey gives the key used for
 * per-address counting.
 */
#include "UnitClientAddress.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace cubrix::server {

namespace ip = boost::asio::ip;

namespace {

ip::address_v6 AsV6(const ip::address& a) {
    // An IPv4 address becomes ::ffff:a.b.c.d, so an IPv4 range matches IPv4 peers and IPv4-mapped
    // IPv6 peers alike.
    return a.is_v4() ? ip::make_address_v6(ip::v4_mapped, a.to_v4()) : a.to_v6();
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    // The appended comma flushes the last item; commas, spaces and tabs all separate, and empty
    // items are dropped, so "a, ,b" gives {a, b}.
    for (char c : text + ",") {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

bool SamePrefix(const ip::address_v6& a, const ip::address_v6& b, unsigned bits) {
    const auto x = a.to_bytes(), y = b.to_bytes();
    // For 20 bits, bytes 0 and 1 are compared whole and byte 2 under the mask 0xF0; the loop stops
    // once no bits are left, so a prefix of 0 matches every address.
    for (unsigned i = 0; i < 16 && bits > 0; ++i, bits = bits >= 8 ? bits - 8 : 0) {
        const unsigned take = std::min(bits, 8u);
        const unsigned char mask = static_cast<unsigned char>(0xFF << (8 - take));
        if ((x[i] & mask) != (y[i] & mask)) return false;
    }
    return true;
}

} // namespace

TAddressList TAddressList::Parse(const std::string& text) {
    TAddressList list;
    for (const std::string& entry : SplitList(text)) {
        const auto slash = entry.find('/');
        boost::system::error_code ec;
        const ip::address address = ip::make_address(entry.substr(0, slash), ec);
        if (ec) throw std::invalid_argument("\"" + entry + "\" is not an address or address/bits");
        const unsigned width = address.is_v4() ? 32 : 128;
        unsigned bits = width;
        if (slash != std::string::npos) {
            const std::string digits = entry.substr(slash + 1);
            const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), bits);
            if (digits.empty() || err != std::errc() || end != digits.data() + digits.size() || bits > width)
                throw std::invalid_argument("\"" + entry + "\" has a bad prefix length");
        }
        // IPv4 prefixes are moved past the 96 bits of the mapping, so /16 becomes /112.
        list.Ranges.push_back({AsV6(address), address.is_v4() ? bits + 96 : bits});
    }
    return list;
}

bool TAddressList::Contains(const ip::address& address) const {
    const ip::address_v6 v6 = AsV6(address);
    return std::any_of(Ranges.begin(), Ranges.end(),
                       [&](const TRange& r) { return SamePrefix(v6, r.Base, r.PrefixBits); });
}

std::string ClientAddress(const ip::address& peer, const std::string& forwardedFor,
                          const TAddressList& trustedProxies) {
    // A mapped IPv4 peer is turned back into IPv4 so that the returned text is in dotted form.
    const ip::address self = peer.is_v6() && peer.to_v6().is_v4_mapped()
                                 ? ip::address(ip::make_address_v4(ip::v4_mapped, peer.to_v6()))
                                 : peer;
    // Without a trusted peer the header is ignored, since anyone could have written it.
    if (forwardedFor.empty() || !trustedProxies.Contains(self)) return self.to_string();
    const std::vector<std::string> hops = SplitList(forwardedFor);
    std::string client = self.to_string();
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        boost::system::error_code ec;
        const ip::address address = ip::make_address(Trim(*hop), ec);
        if (ec) break; // a malformed entry: keep the last address we could trust
        client = address.to_string();
        if (!trustedProxies.Contains(address)) break;
    }
    return client;
}

std::string AddressKey(const std::string& address) {
    boost::system::error_code ec;
    const ip::address a = ip::make_address(address, ec);
    // Text that is no address and IPv4 addresses are returned as given.
    if (ec || a.is_v4()) return address;
    const ip::address_v6 v6 = a.to_v6();
    if (v6.is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    auto bytes = v6.to_bytes();
    // The low 64 bits are cleared, so 2001:db8:1:2:3:4:5:6 becomes the key "2001:db8:1:2::/64".
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return ip::address_v6(bytes).to_string() + "/64";
}

} // namespace cubrix::server
