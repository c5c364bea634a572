// SQLite connection: WAL journal with full sync, so an acknowledged write survives a crash of the process
// and of the machine; writers take the write lock at the start of their transaction and wait for each other.
#include "UnitDatabase.h"

#include <sqlite3.h>

#include <unordered_map>

namespace cubrix::server {

namespace {

class TSqliteConnection final : public TDbConnection {
  public:
    // SQLITE_OPEN_NOMUTEX gives the connection no locking of its own, so only one thread at a time
    // may use it.
    explicit TSqliteConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &Db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // On failure sqlite3_open_v2 usually still returns a handle, which carries the message
            // and must still be closed. A null handle means none could be allocated.
            std::string error = Db ? sqlite3_errmsg(Db) : "out of memory";
            sqlite3_close(Db);
            throw TDbError("cannot open the database " + path + ": " + error);
        }
        // Waits up to 15 seconds for another connection's lock before a statement fails as busy.
        // This is how writers wait for each other.
        sqlite3_busy_timeout(Db, 15000);
        sqlite3_extended_result_codes(Db, 1);
        // synchronous and foreign_keys hold only for this connection, so every connection sets
        // them again.
        ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    }

    ~TSqliteConnection() override {
        // Cached statements are finalized first, because sqlite3_close refuses to close a
        // connection that still has unfinalized statements.
        for (auto& [sql, stmt] : Statements) sqlite3_finalize(stmt);
        sqlite3_close(Db);
    }

    // Only the first statement of `sql` is prepared. Scripts of several statements go through
    // ExecuteScript.
    TDbRows Query(const std::string& sql, const TDbParams& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        // The cached statement may still hold the state and the bindings of its previous use.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, so params[0] binds to the first `?`.
            // SQLITE_TRANSIENT makes SQLite copy the text.
            const int index = static_cast<int>(i + 1);
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(stmt, index, *n);
            else if (const auto* s = std::get_if<std::string>(&params[i]))
                rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(stmt, index);
            if (rc != SQLITE_OK) Fail("bind");
        }
        TDbRows rows;
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // Resetting before the throw leaves the cached statement ready for its next use.
                sqlite3_reset(stmt);
                Fail("step");
            }
            TDbRow row;
            const int columns = sqlite3_column_count(stmt);
            row.Values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    row.Values.emplace_back(std::monostate{});
                    break;
                case SQLITE_INTEGER:
                    row.Values.emplace_back(std::int64_t{sqlite3_column_int64(stmt, c)});
                    break;
                // Floating-point and blob columns are read as text too. The text is fetched before
                // the byte count so that the count matches the text form. A null pointer, as for
                // an empty blob, becomes an empty string.
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.Values.emplace_back(std::string(
                        text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
                }
            }
            rows.push_back(std::move(row));
        }
        // Resetting ends the statement, so it holds no read snapshot between calls.
        sqlite3_reset(stmt);
        return rows;
    }

    void ExecuteScript(const std::string& sql) override {
        char* error = nullptr;
        if (sqlite3_exec(Db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw TDbError("sqlite: " + message);
        }
    }

    // BEGIN IMMEDIATE takes the write lock at once rather than at the first write. A second writer
    // waits under the busy timeout instead of failing later.
    void BeginWrite() override { Query("BEGIN IMMEDIATE", {}); }
    void Commit() override { Query("COMMIT", {}); }
    void Rollback() override {
        // sqlite3_get_autocommit is nonzero when no transaction is open, for example after a
        // failed BEGIN; ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(Db)) Query("ROLLBACK", {});
    }
    // SQLite has no SELECT ... FOR UPDATE; the write lock taken by BEGIN IMMEDIATE serves instead.
    const char* ForUpdate() const override { return ""; }
    // In WAL mode the next fully synchronised commit writes these frames to disk as well.
    void ExecuteRelaxed(const std::string& sql, const TDbParams& params) override {
        // FULL is restored on the failing path as well as the succeeding one.
        Query("PRAGMA synchronous=NORMAL", {});
        try {
            Query(sql, params);
        } catch (...) {
            Query("PRAGMA synchronous=FULL", {});
            throw;
        }
        Query("PRAGMA synchronous=FULL", {});
    }
    bool IsPostgres() const override { return false; }

  private:
    sqlite3_stmt* Prepare(const std::string& sql) {
        // Statements are cached by their exact SQL text, so each distinct text is prepared once
        // per connection; a failed prepare caches nothing.
        if (auto it = Statements.find(sql); it != Statements.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(Db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
            Fail("prepare");
        Statements.emplace(sql, stmt);
        return stmt;
    }

    [[noreturn]] void Fail(const char* step) {
        throw TDbError(std::string("sqlite ") + step + ": " + sqlite3_errmsg(Db));
    }

    sqlite3* Db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> Statements;
};

} // namespace

// The caller owns the connection. The constructor throws TDbError if the database cannot be
// opened.
std::unique_ptr<TDbConnection> OpenSqlite(const std::string& path) {
    return std::make_unique<TSqliteConnection>(path);
}

} // namespace cubrix::server
