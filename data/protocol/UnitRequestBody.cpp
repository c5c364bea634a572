#include "UnitRequestBody.h"

#include "UnitCredential.h"

#include <cstdio>

namespace cubrix::protocol {

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string BuildRequestBody(int code, const std::vector<std::string>& extra, const std::string& email,
                             const std::string& password, const TProtocolSettings& settings) {
    // The action number travels as a string too, so action 11 gives "p1":"11".
    std::string body = "{\"p1\":" + JsonQuote(std::to_string(code));
    for (std::size_t i = 0; i < extra.size(); ++i)
        body += ", \"p" + std::to_string(i + 4) + "\":" + JsonQuote(extra[i]);
    body += ", \"p2\":" + JsonQuote(EncryptCredential(email, settings));
    body += ", \"p3\":" + JsonQuote(EncryptCredential(password, settings));
    return body + "}";
}

std::string BuildRequestBody(TAction action, const std::vector<std::string>& extra, const std::string& email,
                             const std::string& password, const TProtocolSettings& settings) {
    return BuildRequestBody(Code(action), extra, email, password, settings);
}

} // namespace cubrix::protocol
