#pragma once
// A small database layer over SQLite and PostgreSQL: one SQL text with "?" placeholders serves both,
// every value travels as a bound parameter, and a fixed pool hands one connection to each worker.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace cubrix::server {

using TDbValue = std::variant<std::monostate, std::int64_t, std::string>;
using TDbParams = std::vector<TDbValue>;

struct TDbRow {
    std::vector<TDbValue> Values;
    std::int64_t Int(std::size_t column) const;
    std::string Text(std::size_t column) const;
    bool IsNull(std::size_t column) const;
};
using TDbRows = std::vector<TDbRow>;

class TDbError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TDbConnection {
  public:
    virtual ~TDbConnection() = default;
    // One statement with bound parameters; its rows (none for statements that return nothing).
    virtual TDbRows Query(const std::string& sql, const TDbParams& params = {}) = 0;
    // Statements without parameters, possibly several separated by ";" (schema set-up).
    virtual void ExecuteScript(const std::string& sql) = 0;
    // A transaction that may write: SQLite takes its write lock at once, so writers queue instead of failing.
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Appended to a SELECT that must lock its rows until the transaction ends (empty where the whole
    // database is already locked for writing).
    virtual const char* ForUpdate() const = 0;
    // A single statement outside any transaction whose loss in a power failure is harmless (the time a
    // player was last seen): SQLite commits it without waiting for the disk.
    virtual void ExecuteRelaxed(const std::string& sql, const TDbParams& params) { Query(sql, params); }
    virtual bool IsPostgres() const = 0;
    // PostgreSQL: `payload` goes out on `channel` to every listening connection when the write transaction
    // commits, and not at all when it rolls back (several servers on one database). SQLite: nothing, the
    // database has no other servers to tell.
    virtual void NotifyOnCommit(const std::string& /*channel*/, const std::string& /*payload*/) {}
};

// Rolls back unless committed.
class TWriteTransaction {
  public:
    explicit TWriteTransaction(TDbConnection& db) : Db(db) { Db.BeginWrite(); }
    ~TWriteTransaction();
    void Commit();
    TWriteTransaction(const TWriteTransaction&) = delete;
    TWriteTransaction& operator=(const TWriteTransaction&) = delete;

  private:
    TDbConnection& Db;
    bool Done = false;
};

std::unique_ptr<TDbConnection> OpenSqlite(const std::string& path);
std::unique_ptr<TDbConnection> OpenPostgres(const std::string& conninfo);
// A PostgreSQL connection string ("postgresql://..." or "key=value ...") or else an SQLite file path.
bool IsPostgresLocation(const std::string& database);
std::unique_ptr<TDbConnection> OpenDatabase(const std::string& database);

class TDbPool {
  public:
    TDbPool(std::string database, std::size_t size);
    class TLease {
      public:
        TLease(TDbPool& pool, std::unique_ptr<TDbConnection> db) : Pool(pool), Db(std::move(db)) {}
        ~TLease();
        TLease(const TLease&) = delete;
        TLease& operator=(const TLease&) = delete;
        TDbConnection& operator*() { return *Db; }
        TDbConnection* operator->() { return Db.get(); }

      private:
        TDbPool& Pool;
        std::unique_ptr<TDbConnection> Db;
    };
    // Waits for a free connection; opens a new one while fewer than `size` exist.
    TLease Acquire();

  private:
    std::string Database;
    std::size_t Size;
    std::size_t Opened = 0;
    std::vector<std::unique_ptr<TDbConnection>> Free;
    std::mutex Mutex;
    std::condition_variable Available;
};

} // namespace cubrix::server
