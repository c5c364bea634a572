/*
 * Turns Unix seconds into calendar text in the server's local time zone through localtime_r and
 * strftime. NowSeconds reads the system clock as whole seconds since the epoch, the unit that both
 * formatters take.
 */
#include "UnitDates.h"

#include <chrono>
#include <ctime>

namespace cubrix::server {

namespace {
std::string Format(std::int64_t unixSeconds, const char* pattern) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // 32 bytes hold the longest pattern's output with its terminator: "%d.%m.%Y %H:%M:%S" gives 19
    // characters for a four-digit year.
    char buf[32];
    std::strftime(buf, sizeof buf, pattern, &local);
    return buf;
}
} // namespace

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
std::string FormatDate(std::int64_t s) {
    return Format(s, "%d.%m.%Y");
}
std::string FormatDateTime(std::int64_t s) {
    return Format(s, "%d.%m.%Y %H:%M:%S");
}

} // namespace cubrix::server
