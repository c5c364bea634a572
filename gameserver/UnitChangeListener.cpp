/*
 * A background thread holds its own PostgreSQL connection listening on RecordsChannel, wakes the
 * waiters of each game id it is notified of, and reconnects with a growing pause when the
 * connection fails. An eventfd shared between the destructor and the thread's polls lets the
 * destructor end the thread whether it is pausing or listening.
 */
#include "UnitChangeListener.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace cubrix::server {

TChangeListener::TChangeListener(std::string conninfo, TGameWaiters& waiters,
                                 std::function<void(const std::string&)> note)
    : Conninfo(std::move(conninfo)), Waiters(waiters), Note(std::move(note)) {
    // The constructor throws before starting the thread, so a failed eventfd leaves no thread to
    // join.
    StopEvent = eventfd(0, EFD_CLOEXEC);
    if (StopEvent < 0) throw std::runtime_error("eventfd failed");
    Thread = std::thread([this] { Run(); });
}

TChangeListener::~TChangeListener() {
    const std::uint64_t one = 1;
    // One write makes the eventfd readable for good, so both Pause and Listen see it and Run
    // returns; only then is the thread joined and the descriptor closed.
    [[maybe_unused]] const ssize_t written = write(StopEvent, &one, sizeof one);
    Thread.join();
    close(StopEvent);
}

bool TChangeListener::Pause(int milliseconds) {
    pollfd stop{StopEvent, POLLIN, 0};
    // A positive poll result means the stop event is readable; zero means the pause ran out.
    return poll(&stop, 1, milliseconds) > 0;
}

void TChangeListener::Run() {
    // Pauses go 100, 200, 400, 800, 1600, 3200, then 5000 ms from then on; a successful LISTEN
    // resets the pause to 100.
    int backoff = 100; // ms, doubling up to 5 s while the database cannot be reached
    bool lost = false;
    for (;;) {
        PGconn* conn = PQconnectdb(Conninfo.c_str());
        PGresult* listen = PQstatus(conn) == CONNECTION_OK
                               ? PQexec(conn, (std::string("LISTEN ") + RecordsChannel).c_str())
                               : nullptr;
        const bool listening = listen && PQresultStatus(listen) == PGRES_COMMAND_OK;
        PQclear(listen);
        if (!listening) {
            // Only the first failure of a run of failures is noted, so a database that stays down
            // does not fill the log.
            if (!lost) Note(std::string("change listener: cannot listen: ") + PQerrorMessage(conn));
            lost = true;
            PQfinish(conn);
            if (Pause(backoff)) return;
            backoff = std::min(backoff * 2, 5000);
            continue;
        }
        if (lost) {
            Note("change listener: listening again");
            // Notifications sent while no connection was listening are never delivered, so every
            // waiter is woken to look at its game.
            Waiters.WakeAll(); // stores may have come and gone unheard
        }
        lost = false;
        backoff = 100;
        const bool stopped = Listen(conn);
        PQfinish(conn);
        if (stopped) return;
        Note("change listener: connection lost");
        lost = true;
        Waiters.WakeAll();
    }
}

bool TChangeListener::Listen(PGconn* conn) {
    for (;;) {
        pollfd fds[2] = {{PQsocket(conn), POLLIN, 0}, {StopEvent, POLLIN, 0}};
        // With no timeout, the wait ends only on database input, the stop event or a signal.
        if (poll(fds, 2, -1) < 0) continue; // interrupted by a signal
        // Stop is checked before the socket, so pending notifications are not handled once
        // stopping is asked for.
        if (fds[1].revents) return true;
        if (PQconsumeInput(conn) != 1) return false;
        while (PGnotify* n = PQnotifies(conn)) {
            char* end = nullptr;
            const long long game = std::strtoll(n->extra, &end, 10);
            // The payload must be a whole positive decimal number; anything else is freed and
            // ignored.
            if (end != n->extra && *end == '\0' && game > 0) Waiters.Wake(game);
            PQfreemem(n);
        }
        if (PQstatus(conn) != CONNECTION_OK) return false;
    }
}

} // namespace cubrix::server
