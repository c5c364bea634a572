// PostgreSQL connection through libpq: statements are prepared once per connection with "$n" parameters,
// and a broken connection is re-established on its next use.
#include "UnitDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace cubrix::server {

namespace {

constexpr Oid Int2Oid = 21, Int4Oid = 23, Int8Oid = 20;

struct TResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using TResult = std::unique_ptr<PGresult, TResultFree>;

// "?" placeholders become "$1", "$2", ...; our statements hold no "?" inside literals.
std::string NumberPlaceholders(const std::string& sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

// The parameters as libpq takes them: texts, with a null pointer for NULL.
class TParamTexts {
  public:
    explicit TParamTexts(const TDbParams& params) : Texts(params.size()), Pointers(params.size(), nullptr) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                Texts[i] = std::to_string(*n);
                Pointers[i] = Texts[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                Pointers[i] = s->c_str();
            }
        }
    }
    int Count() const { return static_cast<int>(Pointers.size()); }
    const char* const* Values() const { return Pointers.data(); }

  private:
    std::vector<std::string> Texts;
    std::vector<const char*> Pointers;
};

class TPostgresConnection final : public TDbConnection {
  public:
    explicit TPostgresConnection(const std::string& conninfo) {
        Conn = PQconnectdb(conninfo.c_str());
        if (PQstatus(Conn) != CONNECTION_OK) {
            std::string error = PQerrorMessage(Conn);
            PQfinish(Conn);
            throw TDbError("cannot connect to PostgreSQL: " + error);
        }
        Check(TResult(PQexec(Conn, "SET client_min_messages TO warning")), "set");
    }
    ~TPostgresConnection() override { PQfinish(Conn); }

    TDbRows Query(const std::string& sql, const TDbParams& params) override {
        EnsureConnected();
        const std::string& name = Prepare(sql);
        const TParamTexts values(params);
        if (BeginPending) {
            BeginPending = false;
            return RowsOf(Pipeline({"BEGIN", nullptr}, name, values, "query").get());
        }
        TResult result(
            PQexecPrepared(Conn, name.c_str(), values.Count(), values.Values(), nullptr, nullptr, 0));
        Check(result, "query");
        return RowsOf(result.get());
    }

    void ExecuteScript(const std::string& sql) override {
        EnsureConnected();
        if (BeginPending) {
            BeginPending = false;
            Check(TResult(PQexec(Conn, "BEGIN")), "begin");
        }
        Check(TResult(PQexec(Conn, sql.c_str())), "script");
    }

    // BEGIN travels with the transaction's first statement, saving a round trip; it takes no snapshot of
    // its own, so nothing changes but the time.
    void BeginWrite() override {
        EnsureConnected();
        BeginPending = true;
    }
    void Commit() override {
        std::vector<std::pair<std::string, std::string>> notices;
        notices.swap(Notices);
        if (BeginPending) { // nothing was sent: nothing to commit
            BeginPending = false;
            return;
        }
        // The last notice travels with the COMMIT: no round trip of its own.
        for (std::size_t i = 0; i + 1 < notices.size(); ++i)
            Query("SELECT pg_notify(?, ?)", {notices[i].first, notices[i].second});
        if (notices.empty()) return ExecuteScript("COMMIT");
        const TDbParams last = {notices.back().first, notices.back().second};
        Pipeline({nullptr, "COMMIT"}, Prepare("SELECT pg_notify(?, ?)"), TParamTexts(last), "commit");
    }
    void Rollback() override {
        Notices.clear();
        BeginPending = false;
        if (PQstatus(Conn) == CONNECTION_OK && PQtransactionStatus(Conn) != PQTRANS_IDLE)
            Check(TResult(PQexec(Conn, "ROLLBACK")), "rollback");
    }
    const char* ForUpdate() const override { return " FOR UPDATE"; }

    // The statement commits without waiting for its WAL record to reach the disk (a presence time lost in a
    // crash is harmless, and a wait for the disk on every poll is not). Its transaction is sent as one
    // pipeline, so this costs one round trip like any other statement.
    void ExecuteRelaxed(const std::string& sql, const TDbParams& params) override {
        EnsureConnected();
        if (BeginPending || PQtransactionStatus(Conn) != PQTRANS_IDLE) return void(Query(sql, params));
        const std::string& name = Prepare(sql);
        Pipeline({"BEGIN", "SET LOCAL synchronous_commit TO off", nullptr, "COMMIT"}, name,
                 TParamTexts(params), "relaxed statement");
    }
    bool IsPostgres() const override { return true; }
    void NotifyOnCommit(const std::string& channel, const std::string& payload) override {
        const std::pair<std::string, std::string> notice(channel, payload);
        if (std::find(Notices.begin(), Notices.end(), notice) == Notices.end()) Notices.push_back(notice);
    }

  private:
    void EnsureConnected() {
        if (PQstatus(Conn) == CONNECTION_OK) return;
        Prepared.clear();
        PQreset(Conn);
        if (PQstatus(Conn) != CONNECTION_OK)
            throw TDbError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(Conn));
    }

    const std::string& Prepare(const std::string& sql) {
        if (auto it = Prepared.find(sql); it != Prepared.end()) return it->second;
        std::string name = "s" + std::to_string(Prepared.size() + 1);
        Check(TResult(PQprepare(Conn, name.c_str(), NumberPlaceholders(sql).c_str(), 0, nullptr)), "prepare");
        return Prepared.emplace(sql, std::move(name)).first->second;
    }

    std::string Error() const { return PQerrorMessage(Conn); }

    // Sends the statements as one pipeline, one round trip: texts without parameters, and the prepared
    // statement `name` where the list holds a null. Returns the prepared statement's result; the first
    // failure is thrown once every result has been read.
    TResult Pipeline(std::initializer_list<const char*> texts, const std::string& name,
                     const TParamTexts& values, const char* step) {
        if (PQenterPipelineMode(Conn) != 1) throw TDbError("postgresql pipeline: " + Error());
        bool sent = true;
        for (const char* text : texts)
            sent = sent && (text ? PQsendQueryParams(Conn, text, 0, nullptr, nullptr, nullptr, nullptr, 0)
                                 : PQsendQueryPrepared(Conn, name.c_str(), values.Count(), values.Values(),
                                                       nullptr, nullptr, 0)) == 1;
        sent = sent && PQpipelineSync(Conn) == 1;
        std::string error = sent ? "" : Error();
        TResult wanted;
        for (auto text = texts.begin(); sent && text != texts.end(); ++text) {
            TResult result(PQgetResult(Conn));
            const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
            if (error.empty() && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
                error = result ? PQresultErrorMessage(result.get()) : Error();
            if (result) TResult end(PQgetResult(Conn)); // each statement's results end with a null
            if (!*text) wanted = std::move(result);
        }
        if (sent) TResult sync(PQgetResult(Conn)); // PGRES_PIPELINE_SYNC
        if (PQexitPipelineMode(Conn) != 1) {
            // Results left unread: start the connection afresh rather than leave it in pipeline mode.
            Prepared.clear();
            PQreset(Conn);
            throw TDbError(std::string("postgresql ") + step + ": " + (error.empty() ? Error() : error));
        }
        if (!error.empty()) {
            Rollback();
            throw TDbError(std::string("postgresql ") + step + ": " + error);
        }
        return wanted;
    }

    static TDbRows RowsOf(const PGresult* result) {
        TDbRows rows;
        const int count = PQntuples(result), columns = PQnfields(result);
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) {
            TDbRow row;
            row.Values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    row.Values.emplace_back(std::monostate{});
                    continue;
                }
                const char* text = PQgetvalue(result, r, c);
                const Oid type = PQftype(result, c);
                if (type == Int2Oid || type == Int4Oid || type == Int8Oid)
                    row.Values.emplace_back(std::int64_t{std::stoll(text)});
                else
                    row.Values.emplace_back(
                        std::string(text, static_cast<std::size_t>(PQgetlength(result, r, c))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Check(const TResult& result, const char* step) {
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string error = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(Conn);
        if (PQstatus(Conn) != CONNECTION_OK) Prepared.clear();
        throw TDbError(std::string("postgresql ") + step + ": " + error);
    }

    PGconn* Conn = nullptr;
    std::unordered_map<std::string, std::string> Prepared;
    bool BeginPending = false; // BeginWrite was called and its BEGIN not yet sent
    std::vector<std::pair<std::string, std::string>> Notices; // channel and payload, sent with the commit
};

} // namespace

std::unique_ptr<TDbConnection> OpenPostgres(const std::string& conninfo) {
    return std::make_unique<TPostgresConnection>(conninfo);
}

} // namespace cubrix::server
