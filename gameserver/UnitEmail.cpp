/*
 * Builds the case-folded key under which e-mails are stored and looked up, and checks an address's
 * shape. Both work byte by byte on ASCII only: other bytes pass through EmailKey unchanged and
 * make ValidEmail fail.
 */
#include "UnitEmail.h"

#include <algorithm>

namespace cubrix::server {

std::string EmailKey(const std::string& email) {
    std::string key = email;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool ValidEmail(const std::string& email) {
    if (email.size() < 5 || email.size() > 254) return false;
    for (unsigned char c : email)
        if (c < 33 || c > 126) return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    // When the domain is empty the find('.') test fails first, so front() and back() never see an
    // empty string.
    const std::string domain = email.substr(at + 1);
    // "example.org", not "example", ".org", "example." or "example..org"
    return domain.find('.') != std::string::npos && domain.front() != '.' && domain.back() != '.' &&
           domain.find("..") == std::string::npos;
}

} // namespace cubrix::server
