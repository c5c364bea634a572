#include "UnitRequestLog.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace cubrix::server {

namespace {
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}
} // namespace

TRequestLog::TRequestLog(const std::string& target) {
    if (target == "off") return;
    if (target.empty() || target == "-") {
        File = stderr;
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16); // a line per request must not cost a system call
        return;
    }
    File = std::fopen(target.c_str(), "a");
    if (!File) throw std::runtime_error("cannot open the request log " + target);
    Owned = true;
}

TRequestLog::~TRequestLog() {
    Flush();
    if (Owned) std::fclose(File);
}

void TRequestLog::Write(const std::string& address, int httpStatus, double milliseconds,
                        const std::string& note) {
    if (!File) return;
    std::lock_guard lock(Mutex);
    std::fprintf(File, "%s %s %d %.1fms %s\n", Timestamp().c_str(), address.c_str(), httpStatus, milliseconds,
                 note.c_str());
}

void TRequestLog::Info(const std::string& text) {
    if (!File) return;
    std::lock_guard lock(Mutex);
    std::fprintf(File, "%s %s\n", Timestamp().c_str(), text.c_str());
    std::fflush(File);
}

void TRequestLog::Flush() {
    if (!File) return;
    std::lock_guard lock(Mutex);
    std::fflush(File);
}

} // namespace cubrix::server
