#pragma once
// Dates as the client shows them, in the server's local time.
#include <cstdint>
#include <string>

namespace cubrix::server {

std::int64_t NowSeconds();
std::string FormatDate(std::int64_t unixSeconds);     // dd.MM.yyyy
std::string FormatDateTime(std::int64_t unixSeconds); // dd.MM.yyyy hh:mm:ss

} // namespace cubrix::server
