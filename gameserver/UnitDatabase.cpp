/*
 * Reads typed values out of database rows, rolls back write transactions that were not committed,
 * picks the PostgreSQL or SQLite backend from the location text, and lends connections from a
 * bounded pool. A lease hands its connection back to the pool when destroyed, so a connection is
 * reused rather than closed.
 */
#include "UnitDatabase.h"

namespace cubrix::server {

std::int64_t TDbRow::Int(std::size_t column) const {
    const TDbValue& v = Values.at(column);
    // An integer column is returned as is; text is parsed, and any other value, such as null,
    // gives 0.
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            return std::stoll(*s);
        } catch (const std::exception&) {
            // std::stoll throws when the text has no leading number or is out of range; both
            // become a TDbError naming the column.
            throw TDbError("column " + std::to_string(column) + " is not an integer");
        }
    }
    return 0;
}

std::string TDbRow::Text(std::size_t column) const {
    const TDbValue& v = Values.at(column);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    return {};
}

bool TDbRow::IsNull(std::size_t column) const {
    return std::holds_alternative<std::monostate>(Values.at(column));
}

TWriteTransaction::~TWriteTransaction() {
    // Done is set only after Commit returns, so a Commit that throws still leads to a rollback
    // here.
    if (Done) return;
    try {
        Db.Rollback();
    } catch (const std::exception&) {
        // The connection reports the failure on its next use; nothing more can be done in a destructor.
    }
}

void TWriteTransaction::Commit() {
    Db.Commit();
    Done = true;
}

bool IsPostgresLocation(const std::string& database) {
    // A URI prefix or any '=' (key=value connection text) selects PostgreSQL; everything else is
    // taken as a SQLite location.
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0 ||
           database.find('=') != std::string::npos;
}

std::unique_ptr<TDbConnection> OpenDatabase(const std::string& database) {
    return IsPostgresLocation(database) ? OpenPostgres(database) : OpenSqlite(database);
}

TDbPool::TDbPool(std::string database, std::size_t size)
    : Database(std::move(database)), Size(size ? size : 1) {}

TDbPool::TLease TDbPool::Acquire() {
    std::unique_lock lock(Mutex);
    // Waits until a connection is free or fewer than Size have been opened.
    Available.wait(lock, [&] { return !Free.empty() || Opened < Size; });
    if (!Free.empty()) {
        auto db = std::move(Free.back());
        Free.pop_back();
        return TLease(*this, std::move(db));
    }
    // The slot is counted before unlocking, so other threads see the pool as fuller while the slow
    // open runs outside the lock.
    ++Opened;
    lock.unlock();
    try {
        return TLease(*this, OpenDatabase(Database));
    } catch (...) {
        // A failed open gives its slot back and wakes one waiter, which may then try to open a
        // connection itself.
        std::lock_guard relock(Mutex);
        --Opened;
        Available.notify_one();
        throw;
    }
}

TDbPool::TLease::~TLease() {
    std::lock_guard lock(Pool.Mutex);
    // The connection goes back to the free list and one waiting Acquire is woken.
    Pool.Free.push_back(std::move(Db));
    Pool.Available.notify_one();
}

} // namespace cubrix::server
