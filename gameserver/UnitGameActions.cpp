// The game actions: lobby views, creating and joining a game, opening and polling it, storing a move and the
// move list. Every change of a game happens inside one write transaction that holds the game's row.
#include "UnitChangeListener.h"
#include "UnitDates.h"
#include "UnitGameService.h"
#include "UnitMessages.h"
#include "UnitMoveCheck.h"
#include "UnitPositionCheck.h"
#include "UnitSnapshotCodec.h"

#include <array>

namespace cubrix::server::game_actions {

namespace {

// Side indices 0 to 3 run White, Black, Yellow, Brown throughout; these are the JSON key stems in
// that order.
constexpr std::array<const char*, 4> SideKeys = {"WHITE", "BLACK", "YELLOW", "BROWN"};
// Same order as SideKeys; Join puts one of these fixed names into its UPDATE, so no client text
// reaches the SQL.
constexpr std::array<const char*, 4> SeatColumns = {"seat_white", "seat_black", "seat_yellow", "seat_brown"};
// Status 1 is a game being created, 2 to 5 means side Status - 2 is to move, and 6 is over; Plays
// values use 1 and 2.
constexpr int GameOver = 6, BeingCreated = 1, NotPlaying = 1, Playing = 2;

// The order of these 14 columns is what ReadGame reads by index 0 to 13.
const std::string GameColumns = "g.id, g.title, g.created, g.status, g.param, g.vexor_moves, g.plays_black, "
                                "g.plays_yellow, g.plays_brown, g.seat_white, g.seat_black, g.seat_yellow, "
                                "g.seat_brown, g.records";
// Listed in ForEachSnapshotField order, which ReadPosition and SameRecord rely on when they read
// them by position.
const std::string RecordColumns = SnapshotColumnList("r.");
// The latest record is the one with seq = records - 1; a game with no records matches nothing, so
// every r column comes back null.
const std::string CurrentRecordJoin = " LEFT JOIN records r ON r.game_id = g.id AND r.seq = g.records - 1";

// One row of the games table, read from the GameColumns columns.
struct TGame {
    std::int64_t Id = 0;
    std::string Title;
    std::int64_t Created = 0;
    int Status = 0;
    int Param = 0;
    int VexorMoves = 0;
    std::array<int, 4> Plays{}; // 2 taking part, 1 not
    // Player id per side; 0 marks an open seat.
    std::array<std::int64_t, 4> Seats{};
    // Number of stored records; their seq values run from 0 to Records - 1.
    int Records = 0;

    // The side index of the player, or -1.
    int SideOf(std::int64_t player) const {
        for (int side = 0; side < 4; ++side)
            if (Seats[static_cast<std::size_t>(side)] == player) return side;
        return -1;
    }
    bool HasOpenSeat() const { return FirstOpenSeat() >= 0; }
    int FirstOpenSeat() const {
        // Side 0 is skipped because Create seats the creator as White. Example: Plays {2, 1, 2, 2}
        // with Seats {7, 0, 0, 0} gives 2, Yellow, since Black does not take part.
        for (int side = 1; side < 4; ++side)
            if (Plays[static_cast<std::size_t>(side)] == Playing &&
                Seats[static_cast<std::size_t>(side)] == 0)
                return side;
        return -1;
    }
};

// White's Plays entry is set to Playing here because the games table has no plays column for
// White.
TGame ReadGame(const TDbRow& row) {
    TGame g;
    g.Id = row.Int(0);
    g.Title = row.Text(1);
    g.Created = row.Int(2);
    g.Status = static_cast<int>(row.Int(3));
    g.Param = static_cast<int>(row.Int(4));
    g.VexorMoves = static_cast<int>(row.Int(5));
    g.Plays = {Playing, static_cast<int>(row.Int(6)), static_cast<int>(row.Int(7)),
               static_cast<int>(row.Int(8))};
    for (std::size_t side = 0; side < 4; ++side) g.Seats[side] = row.Int(9 + side);
    g.Records = static_cast<int>(row.Int(13));
    return g;
}

// The current position: the latest stored record, or for a game still being created the set-up the client
// needs to start it (side states, Vexor moves, no en-passant marker, no draw offer, empty levels).
TSnapshot ReadPosition(const TGame& g, const TDbRow& row, std::size_t first) {
    TSnapshot p;
    // No record yet, or the join found no record row: the set-up is built from the game row
    // instead.
    if (g.Records == 0 || row.IsNull(first)) {
        p.Status = g.Status;
        for (std::size_t side = 0; side < 4; ++side) {
            p.SideState[side] = g.Plays[side];
            p.VexorMovesLeft[side] = g.VexorMoves;
            p.EnPassant[side] = -1;
        }
        return p;
    }
    // Each field takes the next column, numbers through Int and level texts through Text, so the
    // column order must follow the field order.
    std::size_t column = first;
    ForEachSnapshotField(p, [&](const TSnapshotField&, auto& value) {
        if constexpr (IsNumberValue<decltype(value)>)
            value = static_cast<int>(row.Int(column++));
        else
            value = row.Text(column++);
    });
    return p;
}

struct TSeatPlayer {
    std::string Login, Country;
    bool Online = false;
};
using TSeatPlayers = std::array<TSeatPlayer, 4>; // by side; empty for an open or unused seat

// The players of the four seats joined to the game's row, so that a poll costs one query for the game.
const std::string SeatPlayerColumns =
    "pw.login, pw.country, pw.last_seen, pw.logged_in, pb.login, pb.country, pb.last_seen, pb.logged_in, "
    "py.login, py.country, py.last_seen, py.logged_in, pr.login, pr.country, pr.last_seen, pr.logged_in";
const std::string SeatPlayerJoins =
    " LEFT JOIN players pw ON pw.id = g.seat_white LEFT JOIN players pb ON pb.id = g.seat_black"
    " LEFT JOIN players py ON py.id = g.seat_yellow LEFT JOIN players pr ON pr.id = g.seat_brown";
// 14 game columns come first, then the record columns; 37 = 14 + 23, so RecordColumns must span
// exactly 23 columns for the seat players to be found.
constexpr std::size_t PositionColumn = 14, SeatPlayerColumn = 37;

// Each side takes four columns from `first`: login, country, last_seen, logged_in.
TSeatPlayers ReadSeatPlayers(const TDbRow& row, std::size_t first) {
    TSeatPlayers players;
    const std::int64_t now = NowSeconds();
    for (std::size_t side = 0; side < 4; ++side) {
        const std::size_t c = first + side * 4;
        // A null login means the LEFT JOIN found no player, as for an open seat (0), so the side
        // stays empty.
        if (row.IsNull(c)) continue;
        // Online needs logged_in set and a last_seen less than OnlineSeconds before now; a player
        // who logged out counts as offline however recent last_seen is.
        players[side] = {row.Text(c), row.Text(c + 1),
                         row.Int(c + 3) != 0 && now - row.Int(c + 2) < OnlineSeconds};
    }
    return players;
}

// The position's numbers in a record; its levels follow with AddLevels.
void AddPosition(TJson& record, const TSnapshot& p) {
    // Number fields go under UpperName keys; the level texts are left for AddLevels so they follow
    // the other keys in the answer.
    ForEachSnapshotField(p, [&](const TSnapshotField& field, const auto& value) {
        if constexpr (IsNumberValue<decltype(value)>) record[UpperName(field)] = value;
    });
}

void AddOnline(TJson& record, const TSeatPlayers& players) {
    // Keys such as "WHITE_ONLINE", 1 or 0; an empty seat is 0.
    for (std::size_t side = 0; side < 4; ++side)
        record[std::string(SideKeys[side]) + "_ONLINE"] = players[side].Online ? 1 : 0;
}

void AddLevels(TJson& record, const TSnapshot& p) {
    ForEachSnapshotField(p, [&](const TSnapshotField& field, const auto& value) {
        if constexpr (!IsNumberValue<decltype(value)>) record[UpperName(field)] = value;
    });
}

struct TSeatedGame {
    TGame Game;
    TSnapshot Position;
    TSeatPlayers Players;
};

// The game with its current record and its players, for a player who sits in it; -4 otherwise.
TSeatedGame LoadSeatedGame(TDbConnection& db, const TGameService::TPlayer& player, std::int64_t id) {
    // Built once on the first call and reused; only the game id is bound.
    static const std::string sql = "SELECT " + GameColumns + ", " + RecordColumns + ", " + SeatPlayerColumns +
                                   " FROM games g" + CurrentRecordJoin + SeatPlayerJoins + " WHERE g.id = ?";
    TDbRows rows = db.Query(sql, {id});
    // Every refusal below is thrown before anything is written, since this function only reads.
    if (rows.empty()) throw TRefusal(TResult::RequestError, "no such game");
    TGame game = ReadGame(rows[0]);
    if (game.SideOf(player.Id) < 0) throw TRefusal(TResult::RequestError, "not seated in this game");
    TSnapshot position = ReadPosition(game, rows[0], PositionColumn);
    return {std::move(game), std::move(position), ReadSeatPlayers(rows[0], SeatPlayerColumn)};
}

// Reads and locks the game's row for the rest of the write transaction.
std::optional<TGame> LockGame(TDbConnection& db, std::int64_t id) {
    // Must run inside a write transaction, or ForUpdate locks nothing; SQLite adds no clause
    // because BeginWrite already holds its write lock.
    TDbRows rows = db.Query("SELECT " + GameColumns + " FROM games g WHERE g.id = ?" + db.ForUpdate(), {id});
    if (rows.empty()) return std::nullopt;
    return ReadGame(rows[0]);
}

// Counts every byte that is not a continuation byte (10xxxxxx), so "é" in UTF-8, two bytes, counts
// as one character.
std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

TJson Lobby(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    // Field 4 picks the view, 1 to 4.
    const int view = static_cast<int>(r.Int(4, 1, 4));
    static const char* const Seated =
        "(g.seat_white = ? OR g.seat_black = ? OR g.seat_yellow = ? OR g.seat_brown = ?)";
    std::string where;
    TDbParams params;
    // View 1: the player's unfinished games; 2: unfinished games they created; 3: games being
    // created that they do not sit in and that have an open playing seat; any other: their
    // finished games.
    switch (view) {
    case 1:
        where = std::string(Seated) + " AND g.status <> 6";
        // One copy of the player id for each "?" in Seated.
        params.assign(4, p.Id);
        break;
    case 2:
        where = "g.seat_white = ? AND g.status <> 6";
        params.assign(1, p.Id);
        break;
    case 3:
        where = "g.status = 1 AND NOT " + std::string(Seated) +
                " AND ((g.plays_black = 2 AND g.seat_black = 0) OR (g.plays_yellow = 2 AND g.seat_yellow = 0)"
                " OR (g.plays_brown = 2 AND g.seat_brown = 0))";
        params.assign(4, p.Id);
        break;
    default:
        where = std::string(Seated) + " AND g.status = 6";
        params.assign(4, p.Id);
    }
    // The WHERE text is built only from fixed strings, every value is bound; newest games first,
    // at most 200.
    TDbRows rows = db.Query("SELECT " + GameColumns + ", " + RecordColumns + ", " + SeatPlayerColumns +
                                " FROM games g" + CurrentRecordJoin + SeatPlayerJoins + " WHERE " + where +
                                " ORDER BY g.id DESC LIMIT 200",
                            params);
    TJson list = TJson::array();
    for (const TDbRow& dbRow : rows) {
        const TGame g = ReadGame(dbRow);
        // Games still being created get the set-up position, so their STATE_ keys show who takes
        // part.
        const TSnapshot position = ReadPosition(g, dbRow, PositionColumn);
        const TSeatPlayers players = ReadSeatPlayers(dbRow, SeatPlayerColumn);
        TJson row;
        row["ID"] = g.Id;
        row["STATUS"] = g.Status;
        for (std::size_t side = 0; side < 4; ++side) row[SideKeys[side]] = g.Seats[side];
        for (std::size_t side = 0; side < 4; ++side)
            row[std::string("STATE_") + SideKeys[side]] = position.SideState[side];
        row["PARAM"] = g.Param;
        AddOnline(row, players);
        row["TITLE"] = g.Title;
        row["DATE_F"] = FormatDate(g.Created);
        for (std::size_t side = 0; side < 4; ++side)
            row[std::string("LOGIN_") + SideKeys[side]] = players[side].Login;
        list.push_back(std::move(row));
    }
    return list;
}

TJson Create(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    // The title must hold 1 to 100 characters after trimming, counted as UTF-8 characters, not
    // bytes.
    const std::string title = TrimBlanks(r.Text(4));
    if (title.empty() || Utf8Length(title) > 100) throw TRefusal(TResult::RequestError, "bad title");
    // Control bytes, including DEL, are refused anywhere in the title.
    for (unsigned char c : title)
        if (c < 0x20 || c == 0x7F) throw TRefusal(TResult::RequestError, "bad title");
    // Whether Black, Yellow and Brown take part, each 1 or 2.
    const std::array<std::int64_t, 3> plays = {r.Int(5, 1, 2), r.Int(6, 1, 2), r.Int(7, 1, 2)};
    const std::int64_t param = r.Int(8, 0, 224), vexorMoves = r.Int(9, 5, 9);
    // Only bits within 224 (128, 64, 32) are allowed: 96 passes, 200 leaves 8 after masking and is
    // refused.
    if ((param & ~224) != 0) throw TRefusal(TResult::RequestError, "unknown option bits");
    const bool anyOpponent = plays[0] == Playing || plays[1] == Playing || plays[2] == Playing;
    const bool allFour = plays[0] == Playing && plays[1] == Playing && plays[2] == Playing;
    if (!anyOpponent) throw TRefusal(TResult::RequestError, "a game needs a second side");
    // The cooperative option is refused unless Black, Yellow and Brown all take part alongside
    // White.
    if ((param & protocol::OptionCooperative) && !allFour)
        throw TRefusal(TResult::RequestError, "Light against Dark needs all four sides");
    // The game starts in status 1 with the creator in White's seat and the other seats at their
    // default.
    TDbRows rows =
        db.Query("INSERT INTO games (title, created, status, param, vexor_moves, plays_black, plays_yellow, "
                 "plays_brown, seat_white) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?) RETURNING id",
                 {title, NowSeconds(), param, vexorMoves, plays[0], plays[1], plays[2], p.Id});
    // The answer carries the new game's id.
    return {{"re", rows.at(0).Int(0)}};
}

TJson Join(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    const std::int64_t id = r.Int(4, 1, INT64_MAX);
    // The transaction opens before the read so the seat chosen below is still open when the update
    // runs; a second joiner waits for this one to end.
    TWriteTransaction tx(db);
    std::optional<TGame> game = LockGame(db, id);
    if (!game || game->Status != BeingCreated)
        throw TRefusal(TResult::RequestError, "the game is not being created");
    if (game->SideOf(p.Id) >= 0) throw TRefusal(TResult::RequestError, "already seated");
    const int side = game->FirstOpenSeat();
    if (side < 0) throw TRefusal(TResult::SeatsTaken, "no open seat");
    // The column name comes from SeatColumns by side, never from the request.
    db.Query(std::string("UPDATE games SET ") + SeatColumns[static_cast<std::size_t>(side)] +
                 " = ? WHERE id = ?",
             {p.Id, id});
    // Updates the copy too, so HasOpenSeat below counts this join when the creator's message tells
    // whether seats remain.
    game->Seats[static_cast<std::size_t>(side)] = p.Id;
    // The message is written in the same transaction, so it exists only if the join commits.
    PostMessage(db, game->Seats[0], "A player joined your game",
                JoinedText(p.Login, game->Title, game->HasOpenSeat()));
    tx.Commit();
    // Answers side + 2: Black 3, Yellow 4, Brown 5, the same numbers as the status when that side
    // is to move.
    return {{"re", side + 2}};
}

TJson Open(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    const auto [game, position, players] = LoadSeatedGame(db, p, r.Int(4, 1, INT64_MAX));
    TJson record;
    AddPosition(record, position);
    // The player's own side as side + 2, White 2.
    record["COLOR"] = game.SideOf(p.Id) + 2;
    record["PARAM"] = game.Param;
    AddOnline(record, players);
    record["TITLE_F"] = game.Title;
    for (std::size_t side = 0; side < 4; ++side)
        record[std::string("LOGIN_") + SideKeys[side]] = players[side].Login;
    for (std::size_t side = 0; side < 4; ++side)
        record[std::string("COUNTRY_") + SideKeys[side]] = players[side].Country;
    AddLevels(record, position);
    return TJson::array({record});
}

namespace {

// The same keys as Open without the game's fixed details (colour, option bits, title, logins,
// countries).
TJson PollRecord(const TSnapshot& position, const TSeatPlayers& players) {
    TJson record;
    AddPosition(record, position);
    AddOnline(record, players);
    AddLevels(record, position);
    return record;
}

} // namespace

TJson Poll(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    const auto [game, position, players] = LoadSeatedGame(db, p, r.Int(4, 1, INT64_MAX));
    return TJson::array({PollRecord(position, players)});
}

TJson Changes(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    // Field 5 is the number of records the client already has.
    const std::int64_t known = r.Int(5, 0, INT32_MAX);
    const auto [game, position, players] = LoadSeatedGame(db, p, r.Int(4, 1, INT64_MAX));
    // Null means nothing new; Dispatch then turns the request into a wait. Example: known 4 and
    // Records 4 gives null, Records 5 gives the position with COUNT 5.
    if (game.Records <= known) return nullptr;
    TJson record = PollRecord(position, players);
    record["COUNT"] = game.Records;
    return TJson::array({record});
}

namespace {

TGameSetup SetupOf(const TGame& g) {
    TGameSetup setup;
    // A side takes part when its Plays value is Playing; White always does.
    for (std::size_t side = 0; side < 4; ++side) setup.Sides[side] = g.Plays[side] == Playing;
    setup.VexorMoves = g.VexorMoves;
    setup.Param = g.Param;
    return setup;
}

// The game with its current record, read without a lock: the rules are checked before the write
// transaction, which then only confirms that no record arrived meanwhile.
std::optional<std::pair<TGame, TSnapshot>> ReadCurrent(TDbConnection& db, std::int64_t id) {
    // No ForUpdate here: the rules run outside the write transaction and AppendRecord later checks
    // the row is unchanged.
    static const std::string sql = "SELECT " + GameColumns + ", " + RecordColumns + " FROM games g" +
                                   CurrentRecordJoin + " WHERE g.id = ?";
    TDbRows rows = db.Query(sql, {id});
    if (rows.empty()) return std::nullopt;
    TGame game = ReadGame(rows[0]);
    TSnapshot position = ReadPosition(game, rows[0], PositionColumn);
    return std::make_pair(std::move(game), std::move(position));
}

// Whether this player may store now, and whether the record is what the rules make of the current one.
std::optional<std::string> RefusalOf(const TGame& game, const TSnapshot& current, std::int64_t player,
                                     const TStoredRecord& record) {
    // The first record is the start: only the creator stores it, in a game still being created
    // with every playing seat filled.
    if (game.Records == 0) {
        if (game.Status != BeingCreated || game.Seats[0] != player || game.HasOpenSeat())
            return std::string("only the creator starts a game, once every seat is taken");
        return CheckStart(SetupOf(game), record);
    }
    // Status 2 to 5 names the side to move; e.g. status 4 requires the player in Yellow's seat.
    if (game.Status < 2 || game.Status > 5 || game.Seats[static_cast<std::size_t>(game.Status - 2)] != player)
        return std::string("not this player's turn");
    return CheckStore(current, SetupOf(game), record);
}

// Whether a row of r.seq, the position's columns, r.last_mover and r.move_text holds the record.
bool SameRecord(const TDbRow& row, const TStoredRecord& record) {
    // Column 0 is r.seq, so the position starts at column 1 and last_mover and move_text follow
    // it.
    bool same = true;
    std::size_t column = 1;
    ForEachSnapshotField(record.Position, [&](const TSnapshotField&, const auto& value) {
        if constexpr (IsNumberValue<decltype(value)>)
            same = same && row.Int(column++) == value;
        else
            same = same && row.Text(column++) == value;
    });
    return same && row.Int(column) == record.LastMover && row.Text(column + 1) == record.MoveText;
}

// The answer to a store whose acknowledgement was lost: when the record equals the last record this player
// stored (the start record for the creator, otherwise a record made while this player's side was to move),
// the same value as then; nothing is written again.
std::optional<int> AcknowledgedBefore(TDbConnection& db, const TGame& game, std::int64_t player,
                                      const TStoredRecord& record) {
    const int side = game.SideOf(player);
    // A player with no side, or a game with no records, has nothing acknowledged before.
    if (side < 0 || game.Records == 0) return std::nullopt;
    // For each record r, b is the one before it; r qualifies when this side was to move before it
    // (b.status = side + 2), or when it is the start record (seq 0) and the side is White. The
    // latest such record is taken.
    TDbRows rows = db.Query("SELECT r.seq, " + RecordColumns +
                                ", r.last_mover, r.move_text FROM records r LEFT JOIN records b ON b.game_id "
                                "= r.game_id AND b.seq = "
                                "r.seq - 1 WHERE r.game_id = ? AND (b.status = ? OR (r.seq = 0 AND ? = 0)) "
                                "ORDER BY r.seq DESC LIMIT 1",
                            {game.Id, std::int64_t{side + 2}, std::int64_t{side}});
    if (rows.empty() || !SameRecord(rows[0], record)) return std::nullopt;
    // The answer then was the new record count, seq + 1: a match at seq 7 answers 8, as
    // AppendRecord returned when Records was 7.
    return static_cast<int>(rows[0].Int(0)) + 1;
}

// Appends a checked record to the game as the check saw it, with the start and result messages and the
// rating of a finished game; returns the game's new number of records. Nothing when another record arrived
// since the check: the game's row is updated only while it is as seen, and stays locked to the end of the
// transaction, so that of concurrent stores for one turn exactly one gets through.
std::optional<int> AppendRecord(TDbConnection& db, const TGame& game, const TStoredRecord& record) {
    const TSnapshot& pos = record.Position;
    // Acts as a compare-and-set: the update matches only while records, status and all four seats
    // are as the check saw them, and RETURNING gives no row when nothing matched.
    if (db.Query("UPDATE games SET status = ?, records = records + 1 WHERE id = ? AND records = ? AND "
                 "status = ? AND seat_white = ? AND seat_black = ? AND seat_yellow = ? AND seat_brown = ? "
                 "RETURNING id",
                 {std::int64_t{pos.Status}, game.Id, std::int64_t{game.Records}, std::int64_t{game.Status},
                  game.Seats[0], game.Seats[1], game.Seats[2], game.Seats[3]})
            .empty())
        return std::nullopt;
    // The new record's seq is the old record count.
    TDbParams params = {game.Id, std::int64_t{game.Records}};
    ForEachSnapshotField(pos, [&](const TSnapshotField&, const auto& value) {
        if constexpr (IsNumberValue<decltype(value)>)
            params.emplace_back(std::int64_t{value});
        else
            params.emplace_back(value);
    });
    params.emplace_back(std::int64_t{record.LastMover});
    params.emplace_back(record.MoveText);
    params.emplace_back(NowSeconds());
    static const std::string insert = [] {
        std::string marks;
        // Five placeholders besides the snapshot fields: game_id, seq, last_mover, move_text,
        // stored.
        for (int i = 0; i < SnapshotFieldCount + 5; ++i) marks += i == 0 ? "?" : ", ?";
        return "INSERT INTO records (game_id, seq, " + SnapshotColumnList("") +
               ", last_mover, move_text, stored) VALUES (" + marks + ")";
    }();
    db.Query(insert, params);
    // Queued inside the transaction, so other servers hear of the record only if it commits.
    db.NotifyOnCommit(RecordsChannel, std::to_string(game.Id)); // other servers wake their waiters

    // After the start record every seated player except the creator is told the game began.
    if (game.Records == 0)
        for (std::size_t side = 1; side < 4; ++side)
            if (game.Seats[side] != 0)
                PostMessage(db, game.Seats[side], "Your game started", StartedText(game.Title));
    if (pos.Status == GameOver) {
        // The player logins are not in the game row read earlier, so they are fetched here for the
        // result messages.
        const TDbRows seated = db.Query(
            "SELECT " + SeatPlayerColumns + " FROM games g" + SeatPlayerJoins + " WHERE g.id = ?", {game.Id});
        const TSeatPlayers players = ReadSeatPlayers(seated.at(0), 0);
        std::array<std::string, 4> logins;
        std::array<bool, 4> tookPart{};
        for (std::size_t side = 0; side < 4; ++side) {
            // Only sides that take part and have a player are counted and told.
            tookPart[side] = game.Plays[side] == Playing && game.Seats[side] != 0;
            logins[side] = players[side].Login;
        }
        for (std::size_t side = 0; side < 4; ++side) {
            if (!tookPart[side]) continue;
            const int state = pos.SideState[side];
            // Side state 10 adds a win and 8 a draw; every other state adds only a game played.
            db.Query("UPDATE players SET games = games + 1, wins = wins + ?, draws = draws + ? WHERE id = ?",
                     {std::int64_t{state == 10 ? 1 : 0}, std::int64_t{state == 8 ? 1 : 0}, game.Seats[side]});
            PostMessage(db, game.Seats[side], "Game over",
                        ResultText(game.Title, logins, pos.SideState, tookPart, static_cast<int>(side)));
        }
    }
    // The count the client gets back, equal to the new record's seq + 1.
    return game.Records + 1;
}

// A record arrived between the check and the write: the store is checked again on the new record, a few
// times at most.
constexpr int StoreAttempts = 3;

} // namespace

TJson Store(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    const std::int64_t id = r.Int(4, 1, INT64_MAX);
    // Malformed values are refused once, before the loop, since they do not depend on the game.
    const TStoredRecord record = ReadStoredRecord(r); // refuses malformed values before any rule runs
    for (int attempt = 1;; ++attempt) {
        const auto current = ReadCurrent(db, id);
        if (!current) throw TRefusal(TResult::RequestError, "no such game");
        const auto& [seen, position] = *current;
        if (seen.SideOf(p.Id) < 0) throw TRefusal(TResult::RequestError, "not seated in this game");
        // A store that breaks the rules may repeat an earlier store whose answer was lost; that
        // one gets its old answer instead of a refusal.
        if (const auto refusal = RefusalOf(seen, position, p.Id, record)) {
            if (const auto again = AcknowledgedBefore(db, seen, p.Id, record)) return {{"re", *again}};
            throw TRefusal(TResult::RequestError, *refusal);
        }
        // The write transaction starts only after the rules passed, so they never run while the
        // write lock is held.
        TWriteTransaction tx(db);
        const std::optional<int> records = AppendRecord(db, seen, record);
        if (!records) {
            // Leaving this pass destroys tx, which rolls back before the next pass reads the game
            // afresh.
            if (attempt < StoreAttempts) continue;
            throw TRefusal(TResult::RequestError, "the game changed while the store was checked");
        }
        tx.Commit();
        return {{"re", *records}};
    }
}

// On success `side` receives the game's status before the resignation (2 to 5), not a side index;
// a negative expectedRecords skips the record count check.
std::optional<std::string> ResignSideToMove(TDbConnection& db, std::int64_t id, int& side,
                                            int expectedRecords) {
    for (int attempt = 1;; ++attempt) {
        const auto current = ReadCurrent(db, id);
        if (!current) return std::string("no such game");
        const auto& [seen, position] = *current;
        if (seen.Records == 0 || seen.Status < 2 || seen.Status > 5)
            return std::string("the game is not running");
        if (expectedRecords >= 0 && seen.Records != expectedRecords)
            return std::string("a record arrived meanwhile");
        TStoredRecord record;
        // ResignRecord's own error text is passed on unchanged.
        if (auto error = ResignRecord(position, SetupOf(seen), record)) return error;
        TWriteTransaction tx(db);
        if (!AppendRecord(db, seen, record)) {
            if (attempt < StoreAttempts) continue;
            return std::string("the game changed meanwhile");
        }
        tx.Commit();
        side = seen.Status;
        return std::nullopt;
    }
}

TJson MoveList(TDbConnection& db, const TGameService::TPlayer& p, const TRequest& r) {
    const std::int64_t id = r.Int(4, 1, INT64_MAX);
    // Only for its refusals; the rows are read separately below.
    LoadSeatedGame(db, p, id); // refuses a player who does not sit in the game
    TJson list = TJson::array();
    std::array<std::string, 4> row;
    // previous holds the last side placed in the current row, -1 for none; number counts rows
    // sent.
    int previous = -1, number = 0;
    // Appends the current row under the next number and clears it for the following moves.
    auto flush = [&] {
        list.push_back({{"NUM", std::to_string(++number)},
                        {"WHITE", row[0]},
                        {"BLACK", row[1]},
                        {"YELLOW", row[2]},
                        {"BROWN", row[3]}});
        row = {};
    };
    // The start record (seq 0) is not a move.
    for (const TDbRow& move :
         db.Query("SELECT last_mover, move_text FROM records WHERE game_id = ? AND seq > 0 "
                  "ORDER BY seq",
                  {id})) {
        // last_mover holds side + 2; any value outside 2 to 5 is skipped.
        const int side = static_cast<int>(move.Int(0)) - 2;
        if (side < 0 || side > 3) continue;
        // Example: White, Black, Yellow, Brown, White puts the second White move in row 2; with
        // Black not playing, White, Yellow, White does the same.
        if (previous >= 0 && side <= previous)
            flush(); // the order White, Black, Yellow, Brown wrapped around
        row[static_cast<std::size_t>(side)] = move.Text(1);
        previous = side;
    }
    // The last row is sent even when it is only partly filled; with no moves the list stays empty.
    if (previous >= 0) flush();
    return list;
}

} // namespace cubrix::server::game_actions
