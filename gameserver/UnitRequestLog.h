#pragma once
// The request log: one line per request with time, peer address, HTTP status, duration and the action's
// outcome. It never holds credentials, passwords or message texts. Buffered; flushed every second.
#include <cstdio>
#include <mutex>
#include <string>

namespace cubrix::server {

class TRequestLog {
  public:
    explicit TRequestLog(const std::string& target); // "-" standard error, "off", or a file to append to
    ~TRequestLog();
    void Write(const std::string& address, int httpStatus, double milliseconds, const std::string& note);
    void Info(const std::string& text); // start-up and shut-down notes
    void Flush();

  private:
    std::FILE* File = nullptr;
    bool Owned = false;
    std::mutex Mutex;
};

} // namespace cubrix::server
