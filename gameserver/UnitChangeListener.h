#pragma once
// Servers sharing one PostgreSQL database tell each other of stored records: a store sends the game's id
// on RecordsChannel when its transaction commits (NOTIFY), and every server listens on a connection of its
// own and wakes the game's waiters. A lost connection is opened again, and every waiter then looks at its
// game once, since changes may have been missed meanwhile.
#include "UnitGameWaiters.h"

#include <functional>
#include <string>
#include <thread>

struct pg_conn;

namespace cubrix::server {

inline constexpr const char* RecordsChannel = "cubrix_records";

class TChangeListener {
  public:
    // `note` hears of lost and restored connections (the request log's notes).
    TChangeListener(std::string conninfo, TGameWaiters& waiters,
                    std::function<void(const std::string&)> note);
    ~TChangeListener();
    TChangeListener(const TChangeListener&) = delete;
    TChangeListener& operator=(const TChangeListener&) = delete;

  private:
    void Run();
    // Listens until the connection fails or Stop; true when stopped.
    bool Listen(pg_conn* conn);
    bool Pause(int milliseconds); // true when stopped meanwhile
    std::string Conninfo;
    TGameWaiters& Waiters;
    std::function<void(const std::string&)> Note;
    int StopEvent = -1; // an eventfd: written once to end the thread
    std::thread Thread;
};

} // namespace cubrix::server
