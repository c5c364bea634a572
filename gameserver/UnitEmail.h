#pragma once
#include <string>

namespace cubrix::server {
// The form under which an e-mail is looked up: ASCII letters folded to lower case.
std::string EmailKey(const std::string& email);
// E-mails are 5 to 254 printable ASCII characters without blanks, of the form local@domain: one "@", a
// local part, and a domain of at least two dot-separated names, none of them empty.
bool ValidEmail(const std::string& email);
} // namespace cubrix::server
