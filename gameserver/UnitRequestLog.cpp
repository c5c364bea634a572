/*
 * Writes timestamped request lines and notes to standard error or to a file opened for appending,
 * or writes nothing when the target is "off". A null File makes every method return at once.
 */
#include "UnitRequestLog.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace cubrix::server {

namespace {
// Formatting the time is the dearest part of a log line: each thread formats it once per second.
const std::string& Timestamp() {
    // The formatted UTC second is cached per thread, and the returned reference stays valid until
    // that thread's next call.
    thread_local std::time_t formattedSecond = -1;
    thread_local std::string text;
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (t != formattedSecond) {
        std::tm utc{};
        gmtime_r(&t, &utc);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
        text = buf;
        formattedSecond = t;
    }
    return text;
}
} // namespace

TRequestLog::TRequestLog(const std::string& target) {
    if (target == "off") return;
    if (target.empty() || target == "-") {
        File = stderr;
        // Full buffering makes stderr hold lines until Flush runs or the buffer fills.
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16); // a line per request must not cost a system call
        return;
    }
    File = std::fopen(target.c_str(), "a");
    if (!File) throw std::runtime_error("cannot open the request log " + target);
    // Owned marks a file this object opened, so the destructor never closes stderr.
    Owned = true;
}

TRequestLog::~TRequestLog() {
    Flush();
    if (Owned) std::fclose(File);
}

void TRequestLog::Write(const std::string& address, int httpStatus, double milliseconds,
                        const std::string& note) {
    if (!File) return;
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " %d %.1fms ", httpStatus, milliseconds);
    std::string line;
    line.reserve(96 + note.size());
    line.append(Timestamp()).append(" ").append(address).append(numbers).append(note).append("\n");
    // The line is built before the lock is taken; the lock covers only the single fwrite, so lines
    // from different threads do not interleave.
    std::lock_guard lock(Mutex);
    std::fwrite(line.data(), 1, line.size(), File);
}

void TRequestLog::Info(const std::string& text) {
    if (!File) return;
    std::lock_guard lock(Mutex);
    std::fprintf(File, "%s %s\n", Timestamp().c_str(), text.c_str());
    // Info notes are flushed at once rather than left in the buffer.
    std::fflush(File);
}

void TRequestLog::Flush() {
    if (!File) return;
    std::lock_guard lock(Mutex);
    std::fflush(File);
}

} // namespace cubrix::server
