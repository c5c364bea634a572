#pragma once
// Login names are unique without regard to case: "Alice", "ALICE" and "alice" are one name, and so are
// "Алиса" and "АЛИСА".
#include <string>

namespace cubrix::server {
// The form under which a login is compared: every letter in lower case (Unicode simple case mapping).
// Bytes that are not valid UTF-8 are kept as they are.
std::string LoginKey(const std::string& login);
} // namespace cubrix::server
