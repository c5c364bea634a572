/*
 * Answers client requests: Handle parses the body, leases a pooled connection and either checks a
 * registration or sends the request through Dispatch, which authenticates every request before
 * routing it by action. Password checks that need the slow hash make a worker throw TNeedsHash,
 * and Handle returns a deferred task that reruns the whole request on the hash pool with
 * onHashPool set. Registration likewise ends in a deferred FinishRegistration that hashes first
 * and then inserts. A refusal becomes {"re": code} with HTTP 200, any other exception a request
 * error with status 500.
 */
#include "UnitGameService.h"

#include "UnitClientAddress.h"
#include "UnitCredential.h"
#include "UnitDates.h"
#include "UnitEmail.h"
#include "UnitLoginKey.h"
#include "UnitMessages.h"

#include <algorithm>

namespace cubrix::server {

using protocol::TAction;

namespace {

// Thrown on a worker when the password must be checked with the slow hash: the request moves to the pool.
struct TNeedsHash {};

// Texts from outside the exchange (an administrator's message) may hold invalid UTF-8: it is replaced
// rather than failing every later answer that carries it.
std::string Answer(const TGameService::TJson& json) {
    // No indentation and ensure_ascii off, so UTF-8 goes out unescaped; invalid bytes become
    // U+FFFD instead of making dump throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Counts bytes that are not UTF-8 continuation bytes: "é" counts once.
std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool HasControlCharacters(const std::string& text) {
    // Bytes below 0x20 and DEL; bytes of 0x80 and above are allowed, so UTF-8 passes.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string DecryptOrRefuse(const std::string& text, const protocol::TProtocolSettings& settings) {
    std::optional<std::string> plain = protocol::DecryptCredential(text, settings);
    if (!plain) throw TRefusal(TResult::RequestError, "credentials do not decrypt");
    // Blanks around the decrypted text are dropped, so registration and login compare the same
    // trimmed form.
    return TrimBlanks(*plain);
}

bool LoginTaken(TDbConnection& db, const std::string& loginKey) {
    return !db.Query("SELECT id FROM players WHERE login_key = ?", {loginKey}).empty();
}

} // namespace

TGameService::TGameService(TDbPool& pool, const TServerConfig& config, TGameWaiters& waiters)
    : Pool(pool), GameWaiters(waiters), Protocol(config.Protocol),
      Passwords(config.HashOps, config.HashMemoryKib), Throttle(config.LoginAttempts),
      Registrations(config.RegistrationsPerHour), RatingRows(config.RatingRows) {}

TServiceAnswer TGameService::Handle(const std::string& body, const std::string& address, bool onHashPool) {
    TServiceAnswer answer;
    int action = 0;
    try {
        TRequest request = TRequest::Parse(body);
        action = request.Action();
        answer.LogNote = "action=" + std::to_string(action);
        // The lease is returned to the pool when the try block ends, before any deferred task
        // runs.
        auto db = Pool.Acquire();
        if (action == protocol::Code(TAction::Register)) {
            TNewPlayer player = CheckRegistration(*db, request, address);
            // The registration finishes later on the hash pool, where FinishRegistration leases
            // its own connection.
            answer.Deferred = [this, player = std::move(player)] { return FinishRegistration(player); };
            return answer;
        }
        TJson result = Dispatch(*db, request, address, onHashPool, answer.Wait);
        // A wait carries no body yet; the caller answers when the game changes.
        if (answer.Wait) {
            answer.LogNote += " waiting";
            return answer;
        }
        answer.Body = Answer(result);
        if (result.is_object() && result.contains("re"))
            answer.LogNote += " re=" + result["re"].dump();
        else if (result.is_array())
            answer.LogNote += " rows=" + std::to_string(result.size());
    } catch (const TNeedsHash&) {
        // The whole request is parsed and dispatched again; body and address are copied because
        // the task outlives this call.
        answer.Deferred = [this, body, address] { return Handle(body, address, true); };
    } catch (const TRefusal& refusal) {
        answer.Body = Answer(TJson{{"re", refusal.Code}});
        // A refusal before parsing succeeded has no log note yet, so no leading blank is added.
        answer.LogNote += (answer.LogNote.empty() ? "" : " ") + std::string("re=") +
                          std::to_string(refusal.Code) + " (" + refusal.what() + ")";
    } catch (const std::exception& error) {
        // Unexpected errors still answer in the protocol's form, only with HTTP status 500.
        answer.HttpStatus = 500;
        answer.Body = Answer(TJson{{"re", protocol::Code(TResult::RequestError)}});
        answer.LogNote += std::string(" error: ") + error.what();
    }
    return answer;
}

TGameService::TPlayer TGameService::Authenticate(TDbConnection& db, const TRequest& r,
                                                 const std::string& address, bool onHashPool) {
    const std::string email = DecryptOrRefuse(r.Text(2), Protocol);
    const std::string password = DecryptOrRefuse(r.Text(3), Protocol);
    const std::string key = EmailKey(email);
    // Failed logins are throttled by the client address and the e-mail key together.
    const std::string from = AddressKey(address);
    // A request moved to the hash pool was admitted on its worker already.
    if (!onHashPool && !Throttle.Admit(from, key, TLoginThrottle::TClock::now()))
        throw TRefusal(TResult::TooManyAttempts, "too many failed logins");
    // A key longer than MaxEmailBytes skips the query and is answered like an unknown e-mail.
    TDbRows rows = key.size() > TLoginThrottle::MaxEmailBytes
                       ? TDbRows{} // no such player can exist
                       : db.Query("SELECT id, login, password_hash, blocked, last_seen, logged_in FROM "
                                  "players WHERE email_key = ?",
                                  {key});
    // Unless VerifiedBefore accepts the password, a worker defers the request to the hash pool;
    // unknown e-mails are answered on the worker at once.
    if (!onHashPool && !rows.empty() && !Passwords.VerifiedBefore(key, password, rows[0].Text(2)))
        throw TNeedsHash{}; // polls and stores must not wait behind a slow hash
    // Unknown e-mail and wrong password count as a failure alike and get the same refusal.
    if (rows.empty() || !Passwords.Verify(key, password, rows[0].Text(2))) {
        Throttle.Failed(from, key, TLoginThrottle::TClock::now());
        throw TRefusal(TResult::AccountNotFound, "unknown e-mail or wrong password");
    }
    Throttle.Succeeded(from, key, TLoginThrottle::TClock::now());
    const TDbRow& row = rows[0];
    // The blocked flag is reported only after a correct password, so it reveals nothing to someone
    // without it.
    if (row.Int(3) != 0) throw TRefusal(TResult::Blocked, "blocked");
    TPlayer player{row.Int(0), row.Text(1)};
    const std::int64_t seconds = NowSeconds();
    // Logout is left out so it does not set logged_in just before clearing it; otherwise presence
    // is written only when the player was logged out or the last write is at least
    // PresenceRefreshSeconds old.
    if (r.Action() != protocol::Code(TAction::Logout) &&
        (row.Int(5) == 0 || seconds - row.Int(4) >= PresenceRefreshSeconds))
        db.ExecuteRelaxed("UPDATE players SET last_seen = ?, logged_in = 1 WHERE id = ?",
                          {seconds, player.Id});
    return player;
}

TGameService::TJson TGameService::Dispatch(TDbConnection& db, const TRequest& r, const std::string& address,
                                           bool onHashPool, std::optional<TServiceAnswer::TWait>& wait) {
    const std::optional<protocol::TAction> action = protocol::ActionOf(r.Action());
    // Unknown actions are refused before any database work; registration has a door of its own.
    if (!action || *action == TAction::Register) throw TRefusal(TResult::RequestError, "unknown action");
    // Every action below runs as an authenticated player.
    const TPlayer p = Authenticate(db, r, address, onHashPool);
    switch (*action) {
    case TAction::Login:
        return Login(db, p);
    case TAction::Logout:
        return Logout(db, p);
    case TAction::Lobby:
        return game_actions::Lobby(db, p, r);
    case TAction::CreateGame:
        return game_actions::Create(db, p, r);
    case TAction::JoinGame:
        return game_actions::Join(db, p, r);
    case TAction::OpenGame:
        return game_actions::Open(db, p, r);
    case TAction::Poll:
        return game_actions::Poll(db, p, r);
    case TAction::Store: {
        TJson result = game_actions::Store(db, p, r);
        // Runs only after Store returned, so the record is committed; a refused store throws and
        // wakes no one.
        GameWaiters.Wake(r.Int(4, 1, INT64_MAX)); // committed: the game's waiters look at it again
        return result;
    }
    case TAction::MoveList:
        return game_actions::MoveList(db, p, r);
    case TAction::WaitForChange: {
        const std::int64_t game = r.Int(4, 1, INT64_MAX);
        // A record committed between this version and the read below raises the version, so the
        // wait ends at once instead of missing it.
        const std::uint64_t version = GameWaiters.Version(game); // before the read: no change slips by
        TJson result = game_actions::Changes(db, p, r);
        if (result.is_null()) wait = TServiceAnswer::TWait{game, version};
        return result;
    }
    case TAction::Messages:
        return Messages(db, p);
    case TAction::ReadMessage:
        return ReadMessage(db, p, r);
    case TAction::Rating:
        return Rating(db, p);
    // OwnRecord falls through to the call after the switch; Register was already refused above.
    case TAction::OwnRecord:
    case TAction::Register:
        break;
    }
    return OwnRecord(db, p);
}

TGameService::TNewPlayer TGameService::CheckRegistration(TDbConnection& db, const TRequest& r,
                                                         const std::string& address) {
    const std::string login = TrimBlanks(r.Text(4));
    const std::string country = TrimBlanks(r.Text(5));
    std::optional<protocol::TRegistration> block = protocol::DecryptRegistrationBlock(r.Text(6), Protocol);
    if (!block) throw TRefusal(TResult::RequestError, "registration block does not decrypt");
    const std::string email = TrimBlanks(block->Email), password = TrimBlanks(block->Password);
    // The encrypted registration block must repeat the e-mail and password from the credential
    // fields.
    if (email != DecryptOrRefuse(r.Text(2), Protocol) || password != DecryptOrRefuse(r.Text(3), Protocol))
        throw TRefusal(TResult::RequestError, "registration block does not match the credentials");
    // Logins need at least 5 characters and at most 64 bytes.
    if (Utf8Length(login) < 5 || login.size() > 64 || HasControlCharacters(login))
        throw TRefusal(TResult::RequestError, "bad login");
    // Country codes are 1 to 3 letters or digits.
    if (country.empty() || country.size() > 3) throw TRefusal(TResult::RequestError, "bad country code");
    for (char c : country)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            throw TRefusal(TResult::RequestError, "bad country code");
    if (!ValidEmail(email)) throw TRefusal(TResult::BadEmail, "bad e-mail");
    // Passwords need at least 5 characters and at most 1024 bytes.
    if (Utf8Length(password) < 5 || password.size() > 1024)
        throw TRefusal(TResult::RequestError, "bad password");

    const std::string key = EmailKey(email);
    // A concurrent registration can still take the e-mail; the insert's ON CONFLICT catches that
    // case.
    if (!db.Query("SELECT id FROM players WHERE email_key = ?", {key}).empty())
        throw TRefusal(TResult::EmailTaken, "e-mail taken"); // spares the slow hash in the common case
    const std::string loginKey = LoginKey(login);
    if (LoginTaken(db, loginKey)) throw TRefusal(TResult::LoginTaken, "login taken");
    // The per-address limit is charged only after every other check passed.
    if (!Registrations.Admit(AddressKey(address), TRegistrationLimit::TClock::now()))
        throw TRefusal(TResult::TooManyAttempts, "too many registrations from this address");
    return {login, loginKey, country, email, key, password};
}

// Runs on the hashing pool: the hash first, then a database connection only for the insert.
TServiceAnswer TGameService::FinishRegistration(const TNewPlayer& player) {
    TServiceAnswer answer;
    // The log note is set here because this task runs outside Handle.
    answer.LogNote = "action=13";
    try {
        // Hashing before leasing a connection keeps the pool free during the slow hash.
        const std::string hash = Passwords.Hash(player.Password);
        auto db = Pool.Acquire();
        TWriteTransaction tx(*db);
        // Two registrations of one login at once: the second waits for the first and then finds it taken
        // (SQLite's write transaction already holds the whole database).
        if (db->IsPostgres())
            db->Query("SELECT pg_advisory_xact_lock(7417002, hashtext(?))", {player.LoginKey});
        if (LoginTaken(*db, player.LoginKey)) throw TRefusal(TResult::LoginTaken, "login taken");
        TDbRows inserted = db->Query(
            "INSERT INTO players (login, login_key, country, email, email_key, password_hash, registered) "
            "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (email_key) DO NOTHING RETURNING id",
            {player.Login, player.LoginKey, player.Country, player.Email, player.EmailKey, hash,
             NowSeconds()});
        // No row back means another registration inserted this e-mail key first.
        if (inserted.empty()) throw TRefusal(TResult::EmailTaken, "e-mail taken");
        const std::int64_t id = inserted[0].Int(0);
        // The welcome message is written in the same transaction as the player.
        PostMessage(*db, id, "Welcome", WelcomeText(player.Login));
        tx.Commit();
        answer.Body = Answer(TJson{{"re", id}});
        answer.LogNote += " re=" + std::to_string(id);
    } catch (const TRefusal& refusal) {
        answer.Body = Answer(TJson{{"re", refusal.Code}});
        answer.LogNote += " re=" + std::to_string(refusal.Code) + " (" + refusal.what() + ")";
    } catch (const std::exception& error) {
        answer.HttpStatus = 500;
        answer.Body = Answer(TJson{{"re", protocol::Code(TResult::RequestError)}});
        answer.LogNote += std::string(" error: ") + error.what();
    }
    return answer;
}

TGameService::TJson TGameService::Login(TDbConnection& db, const TPlayer& p) {
    TDbRows unread = db.Query("SELECT COUNT(*) FROM messages WHERE player_id = ? AND is_read = 0", {p.Id});
    // "me" is 1 when any message is unread, otherwise 0.
    return {{"re", p.Id}, {"lo", p.Login}, {"me", unread[0].Int(0) > 0 ? 1 : 0}};
}

TGameService::TJson TGameService::Logout(TDbConnection& db, const TPlayer& p) {
    db.Query("UPDATE players SET logged_in = 0 WHERE id = ?", {p.Id});
    return {{"re", 1}};
}

TGameService::TJson TGameService::Messages(TDbConnection& db, const TPlayer& p) {
    TJson list = TJson::array();
    // Newest first, at most 500.
    for (const TDbRow& m :
         db.Query("SELECT id, title, created FROM messages WHERE player_id = ? ORDER BY id DESC "
                  "LIMIT 500",
                  {p.Id}))
        list.push_back({{"ID", m.Int(0)}, {"TITLE", m.Text(1)}, {"DATE_F", FormatDateTime(m.Int(2))}});
    return list;
}

TGameService::TJson TGameService::ReadMessage(TDbConnection& db, const TPlayer& p, const TRequest& r) {
    const std::int64_t id = r.Int(4, 1, INT64_MAX);
    TDbRows rows =
        db.Query("SELECT content, is_read FROM messages WHERE id = ? AND player_id = ?", {id, p.Id});
    if (rows.empty()) throw TRefusal(TResult::MessageError, "no such message");
    // Only an unread message is updated; rereading writes nothing.
    if (rows[0].Int(1) == 0) db.Query("UPDATE messages SET is_read = 1 WHERE id = ?", {id});
    return {{"co", rows[0].Text(0)}};
}

// The best RatingRows players; a player below them finds their own row in the last place of the answer.
TGameService::TJson TGameService::Rating(TDbConnection& db, const TPlayer& p) {
    const char* columns = "SELECT id, login, country, games, wins, draws FROM players ";
    // Most wins, then most draws, then fewest other games, then lowest id. Example: two players
    // with 5 wins and 2 draws, one with 9 games and one with 7, list the one with 7 first.
    TDbRows rows =
        db.Query(std::string(columns) + "ORDER BY wins DESC, draws DESC, games - wins - draws, id LIMIT ?",
                 {static_cast<std::int64_t>(RatingRows)});
    const bool ownRowListed =
        std::any_of(rows.begin(), rows.end(), [&](const TDbRow& row) { return row.Int(0) == p.Id; });
    if (!ownRowListed) {
        TDbRows own = db.Query(std::string(columns) + "WHERE id = ?", {p.Id});
        if (!own.empty()) {
            // A full list gives up its last row to the player's own: with 50 rows and the player
            // in 73rd place, 49 leaders and the player's row are sent.
            if (rows.size() >= RatingRows) rows.pop_back();
            rows.push_back(own[0]);
        }
    }
    TJson list = TJson::array();
    for (const TDbRow& row : rows)
        list.push_back({{"LOGIN", row.Text(1)},
                        {"COUNTRY", row.Text(2)},
                        {"GAMES", row.Int(3)},
                        {"WIN", row.Int(4)},
                        {"DRAW", row.Int(5)}});
    return list;
}

TGameService::TJson TGameService::OwnRecord(TDbConnection& db, const TPlayer& p) {
    TDbRows rows =
        db.Query("SELECT login, registered, country, wins, draws, games FROM players WHERE id = ?", {p.Id});
    // Authentication found the player earlier, but the row is read again here and may be gone.
    if (rows.empty()) throw TRefusal(TResult::AccountNotFound, "player vanished");
    const TDbRow& row = rows[0];
    return {{"lo", row.Text(0)}, {"rg", FormatDate(row.Int(1))},
            {"co", row.Text(2)}, {"wi", row.Int(3)},
            {"dr", row.Int(4)},  {"ga", row.Int(5)}};
}

} // namespace cubrix::server
