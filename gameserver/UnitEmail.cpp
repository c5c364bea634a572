#include "UnitEmail.h"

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
    return true;
}

} // namespace cubrix::server
