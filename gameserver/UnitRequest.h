#pragma once
// One request of the exchange: the action and its "pN" members, each read as text (a JSON number is
// accepted where text is expected). Anything malformed is a refusal with result -4.
#include "UnitProtocolCodes.h"

#include <map>
#include <stdexcept>
#include <string>

namespace cubrix::server {

// A request answered with {"re": Code}.
class TRefusal : public std::runtime_error {
  public:
    explicit TRefusal(protocol::TResult code, const std::string& why = "refused")
        : std::runtime_error(why), Code(protocol::Code(code)) {}
    int Code;
};

using protocol::TResult;

class TRequest {
  public:
    static TRequest Parse(const std::string& body); // throws TRefusal(-4)
    int Action() const { return ActionCode; }
    bool Has(int number) const { return Params.count(number) != 0; }
    const std::string& Text(int number) const;
    // A decimal integer (blanks around it allowed) within [min, max].
    long long Int(int number, long long min, long long max) const;

  private:
    int ActionCode = 0;
    std::map<int, std::string> Params;
};

std::string TrimBlanks(const std::string& text); // blanks and control characters at both ends

} // namespace cubrix::server
