/*
 * Lower-cases a login one code point at a time. Each UTF-8 sequence is decoded, mapped through the
 * C library's towlower_l under a fixed C.UTF-8 locale, and encoded again. Bytes that do not decode
 * are copied unchanged. The locale is created on first use and shared by every later call.
 */
#include "UnitLoginKey.h"

#include <locale.h>
#include <wctype.h>

#include <stdexcept>

namespace cubrix::server {

namespace {

// The C.UTF-8 locale of the C library carries the case mapping of all of Unicode and is always present,
// whatever the machine's own locale.
locale_t CaseLocale() {
    // Built once, on the first call, by a thread-safe static initialisation. If newlocale fails,
    // the exception reaches that caller, and the next call tries the initialisation again.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) throw std::runtime_error("the C.UTF-8 locale is missing: logins cannot be compared");
        return l;
    }();
    return locale;
}

// The code point at `i` and its length in bytes; length 0 when the bytes there are not UTF-8.
std::pair<char32_t, std::size_t> Decode(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > s.size()) return {0, 0};
    // Keeps the payload bits of the lead byte. For a two-byte lead such as 0xC3, 0x7F >> 2 = 0x1F
    // leaves 0x03, and the continuation 0xA9 then gives (3 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return {c, length};
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string LoginKey(const std::string& login) {
    std::string key;
    key.reserve(login.size());
    for (std::size_t i = 0; i < login.size();) {
        const auto [c, length] = Decode(login, i);
        // An undecodable byte is kept, and decoding resumes at the very next byte, so one bad byte
        // never swallows the valid ones after it.
        if (length == 0) {
            key += login[i++];
            continue;
        }
        Encode(static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), CaseLocale())), key);
        i += length;
    }
    return key;
}

} // namespace cubrix::server
