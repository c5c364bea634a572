/*
 * Parses a request body into its action code and numbered pN members, kept as text, and reads them
 * back as text or as range-checked integers. Any malformed or missing member becomes a
 * RequestError refusal.
 */
#include "UnitRequest.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace cubrix::server {

namespace {
constexpr int MaxParam = 64;

bool ParseInteger(const std::string& raw, long long& out) {
    const std::string text = TrimBlanks(raw);
    if (text.empty()) return false;
    const char* first = text.data();
    // from_chars takes no leading '+', so it is skipped by hand. The whole trimmed text must be
    // consumed and overflow fails, so "12x" and "99999999999999999999" are both rejected.
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

std::string TrimBlanks(const std::string& text) {
    // Bytes are compared unsigned, so only those up to space (blanks and C0 controls) are trimmed,
    // and bytes from 0x80 up stay.
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

TRequest TRequest::Parse(const std::string& body) {
    // With exceptions turned off, bad JSON yields a discarded value instead of a throw.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw TRefusal(TResult::RequestError, "the body is not a JSON object");
    TRequest r;
    for (const auto& [name, value] : json.items()) {
        if (name.size() < 2 || name[0] != 'p') continue; // members the exchange does not define are ignored
        int number = 0;
        const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        if (ec != std::errc() || end != name.data() + name.size() || number < 1 || number > MaxParam)
            continue;
        // An integer member is stored as its decimal dump so that Int reads it like a text;
        // fractions, booleans, null, arrays and objects are refused.
        if (value.is_string())
            r.Params[number] = value.get<std::string>();
        else if (value.is_number_integer())
            r.Params[number] = value.dump();
        else
            throw TRefusal(TResult::RequestError, "member " + name + " is neither text nor a whole number");
    }
    // p1 is required: a body without it, or with p1 outside 1 to 99, is refused here.
    r.ActionCode = static_cast<int>(r.Int(1, 1, 99));
    return r;
}

const std::string& TRequest::Text(int number) const {
    auto it = Params.find(number);
    if (it == Params.end())
        throw TRefusal(TResult::RequestError, "member p" + std::to_string(number) + " is missing");
    return it->second;
}

long long TRequest::Int(int number, long long min, long long max) const {
    long long value = 0;
    if (!ParseInteger(Text(number), value) || value < min || value > max)
        throw TRefusal(TResult::RequestError,
                       "member p" + std::to_string(number) + " is not a number in range");
    return value;
}

} // namespace cubrix::server
