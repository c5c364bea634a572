// Opening the database, the transaction discipline and the saved local game.
#include "UnitDM.h"
#include "UnitSnapshotCodec.h"
#include "UnitSqlError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <algorithm>
#include <atomic>

namespace cubrix {

namespace {
// Indexed by side 0 to 3; names the country columns of games and, after the computer_ prefix, the
// opponent-level columns.
const char* const SideColumns[4] = {"white", "black", "yellow", "brown"};

QString ColumnName(const char* prefix, int side) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(SideColumns[side]);
}

// Copies exactly Name.size() characters, so the name needs no terminating null.
QString FieldColumn(const TSnapshotField& field) {
    return QString::fromLatin1(field.Name.data(), static_cast<qsizetype>(field.Name.size()));
}

// Built once from the snapshot field names, unprefixed, for every select and insert of position
// columns.
const QString PositionColumns = QString::fromStdString(SnapshotColumnList(""));

// The insert of one position row, every value a bound parameter.
void InsertPosition(QSqlQuery& query, const TSnapshot& s, const QString& moveText) {
    // Columns and placeholders come from the same field list, so the n-th column gets the n-th
    // placeholder; moves is appended to both.
    const QString sql = QStringLiteral("insert into moves (%1, moves) values (%2, :moves)")
                            .arg(PositionColumns, QString::fromStdString(SnapshotColumnList(":")));
    // A failure throws TSqlError, which RunWrite turns into a rollback to its savepoint and a
    // message.
    if (!query.prepare(sql)) throw TSqlError(query.lastError().text());
    ForEachSnapshotField(s, [&](const TSnapshotField& field, const auto& value) {
        const QString name = QLatin1Char(':') + FieldColumn(field);
        // Numeric fields are bound as they are; text fields are std::string and are converted to
        // QString first.
        if constexpr (IsNumberValue<decltype(value)>)
            query.bindValue(name, value);
        else
            query.bindValue(name, QString::fromStdString(value));
    });
    query.bindValue(QStringLiteral(":moves"), moveText);
    if (!query.exec()) throw TSqlError(query.lastError().text());
}
} // namespace

// Values are looked up by column name, so the order of the selected columns does not matter; a
// text that is no number reads as 0.
TSnapshot ReadPositionColumns(const QSqlQuery& query) {
    TSnapshot s;
    ForEachSnapshotField(s, [&](const TSnapshotField& field, auto& value) {
        const QVariant column = Column(query, FieldColumn(field).toLatin1().constData());
        if constexpr (IsNumberValue<decltype(value)>)
            value = column.toInt();
        else
            value = column.toString().toStdString();
    });
    return s;
}

TDataModuleDM::TDataModuleDM(TGameFlow& flow, TGame& game, TMainWindowLink& mainWindow,
                             TMessageLink& messages)
    : Flow(flow), Game(game), MainWindow(mainWindow), Messages(messages), ServerLink(game, messages) {}

TDataModuleDM::~TDataModuleDM() {
    // Clears the flow's local store only when it is this module, so another registered module is
    // left alone.
    if (Flow.CurrentLocalStore() == this) Flow.SetLocalStore(nullptr);
    Close();
}

QString TDataModuleDM::DatabasePath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Example: a program at /opt/cubrix/cubrix.exe gives /opt/cubrix/cubrix.dat; completeBaseName
    // drops only the last suffix.
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".dat");
}

bool TDataModuleDM::DataModuleCreate() {
    const QString path = DatabasePath();
    // At startup a missing file ends the program; a later Open of a missing path only reports it.
    if (!QFileInfo(path).isFile()) {
        Messages.MessageBox(QStringLiteral("Database file not found."), Messages.MessageCaption(1),
                            TMessageKind::Error);
        MainWindow.TerminateApplication();
        return false;
    }
    return Open(path);
}

bool TDataModuleDM::Open(const QString& path) {
    // Any earlier connection of this module is closed and removed first.
    Close();
    // The program never creates its database: SQLite would make an empty file at a missing path.
    if (!QFileInfo(path).isFile()) {
        Messages.ShowError(QStringLiteral("Database file not found."));
        return false;
    }
    // A process-wide counter gives each connection its own name, such as cubrix-dm-1 and then
    // cubrix-dm-2, so a reopen or a second module never reuses a name still registered with Qt.
    static std::atomic<int> connections{0};
    Connection = QStringLiteral("cubrix-dm-%1").arg(++connections);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    db.setDatabaseName(path);
    QString error;
    if (!db.open()) {
        error = db.lastError().text();
    } else {
        // Opening is lazy: reading the schema tells a database from any other file.
        QSqlQuery probe(db);
        // A file that is not an SQLite database fails here, since open() alone does not read it.
        if (!probe.exec(QStringLiteral("pragma schema_version")) || !probe.next())
            error = probe.lastError().text();
        // Releases the probe's statement before the transaction begins.
        probe.finish();
        // The session always keeps one transaction open: each write ends it with CommitRetaining,
        // which begins the next one at once.
        if (error.isEmpty() && !db.transaction()) error = db.lastError().text();
    }
    // On failure Opened stays false, while the connection name stays registered until the next
    // Close or Open removes it.
    if (!error.isEmpty()) {
        // Falls back to a fixed text when the driver gives an empty or blank one.
        Messages.ShowError(error.trimmed().isEmpty() ? QStringLiteral("The database cannot be opened.")
                                                     : error);
        return false;
    }
    Opened = true;
    return true;
}

void TDataModuleDM::Close() {
    if (Connection.isEmpty()) return;
    {
        // The handle lives only in this block because removeDatabase must not run while a
        // QSqlDatabase for the connection still exists; false keeps a closed connection from being
        // opened here.
        QSqlDatabase db = QSqlDatabase::database(Connection, false);
        if (db.isOpen()) {
            // Every writing operation has committed already; what is left is an empty transaction.
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(Connection);
    Connection.clear();
    Opened = false;
}

QSqlDatabase TDataModuleDM::Database() const {
    // false keeps this call from opening the connection; RunRead and RunWrite check Opened before
    // using it.
    return QSqlDatabase::database(Connection, false);
}

bool TDataModuleDM::CommitRetaining() {
    QSqlDatabase db = Database();
    // Without an open database nothing is committed and a message is shown.
    if (!Opened) {
        Messages.ShowError(Messages.ChooseText(QStringLiteral("The database is not open."),
                                               QStringLiteral("База данных не открыта.")));
        return false;
    }
    // The new transaction is begun only after a successful commit, so one stays open; if beginning
    // it fails, false is returned although the commit has already happened.
    if (!db.commit() || !db.transaction()) {
        Messages.ShowError(db.lastError().text());
        return false;
    }
    return true;
}

// Reads run in the open transaction without a savepoint; a TSqlError from the step is shown and
// turns into false, and nothing is committed.
bool TDataModuleDM::RunRead(const TStep& step) {
    try {
        if (!Opened)
            throw TSqlError(Messages.ChooseText(QStringLiteral("The database is not open."),
                                                QStringLiteral("База данных не открыта.")));
        QSqlQuery query(Database());
        step(query);
        return true;
    } catch (const TSqlError& error) {
        Messages.ShowError(error.Text);
        return false;
    }
}

// The step's statements run inside a named savepoint nested in the session transaction, so a
// failure can undo just them; on success the whole transaction is committed.
bool TDataModuleDM::RunWrite(const char* savepoint, const TStep& step) {
    const QString name = QString::fromLatin1(savepoint);
    bool started = false;
    try {
        if (!Opened)
            throw TSqlError(Messages.ChooseText(QStringLiteral("The database is not open."),
                                                QStringLiteral("База данных не открыта.")));
        QSqlQuery query(Database());
        RunStatement(query, QStringLiteral("savepoint ") + name);
        // Set only once the savepoint exists, so a failure to create it does not try to roll back
        // to it.
        started = true;
        step(query);
        // Ends any select the step left active before the savepoint is released.
        query.finish();
        RunStatement(query, QStringLiteral("release ") + name);
    } catch (const TSqlError& error) {
        if (started) {
            // Undo this operation's statements so that the next commit cannot carry them.
            QSqlQuery undo(Database());
            // The results of these two statements are ignored; the message shows the step's own
            // error.
            undo.exec(QStringLiteral("rollback to ") + name);
            undo.exec(QStringLiteral("release ") + name);
        }
        Messages.ShowError(error.Text);
        return false;
    }
    // The released savepoint's changes belong to the open transaction now, and this commits them.
    return CommitRetaining();
}

// Counts the games columns whose names begin with computer_; only all four of them (found == 4)
// count as present.
bool TDataModuleDM::HasComputerColumns(QSqlQuery& query) {
    RunStatement(query, QStringLiteral("pragma table_info(games)"));
    int found = 0;
    while (query.next()) found += Column(query, "name").toString().startsWith(QStringLiteral("computer_"));
    query.finish();
    return found == 4;
}

bool TDataModuleDM::SaveGameHeader(const QString& title, const QString& white, const QString& black,
                                   const QString& yellow, const QString& brown,
                                   const std::array<int, 4>& computer) {
    // Only the part after the first ": " is stored: for example "Local game: Alps" becomes "Alps";
    // a title without it is stored whole.
    const int separator = title.indexOf(QStringLiteral(": "));
    const QString stored = separator >= 0 ? title.mid(separator + 2) : title;
    return RunWrite("save_game_header", [&](QSqlQuery& query) {
        // One set of bindings serves both the update and the fallback insert; vexors is always
        // stored as 1 here.
        const std::initializer_list<std::pair<const char*, QVariant>> values = {
            {":id", 1},
            {":title", stored},
            {":white", white},
            {":black", black},
            {":yellow", yellow},
            {":brown", brown},
            {":vexors", 1},
            {":freeze", Game.MoveToFrozen ? 1 : 0},
            {":cooperative", Game.Cooperative ? 1 : 0}};
        RunStatement(query,
                     QStringLiteral("update games set title = :title, white = :white, black = :black, "
                                    "yellow = :yellow, brown = :brown, vexors = :vexors, freeze = :freeze, "
                                    "cooperative = :cooperative where _id = :id"),
                     values);
        // A file that lost its header row gets it back rather than silently losing the new title.
        if (query.numRowsAffected() == 0)
            RunStatement(query,
                         QStringLiteral("insert into games (_id, title, white, black, yellow, brown, vexors, "
                                        "freeze, cooperative) values (:id, :title, :white, :black, :yellow, "
                                        ":brown, :vexors, :freeze, :cooperative)"),
                         values);
        // The level columns are added only when some side is played by the computer, so saving an
        // all-human game leaves an older file's schema as it is; levels {0,3,0,0} on such a file
        // add four columns and then fill them.
        const bool anyComputer =
            std::any_of(computer.begin(), computer.end(), [](int level) { return level != 0; });
        bool columns = HasComputerColumns(query);
        if (!columns && anyComputer) {
            for (int side = 0; side < 4; ++side)
                RunStatement(query,
                             QStringLiteral("alter table games add column %1 integer not null default 0")
                                 .arg(ColumnName("computer_", side)));
            columns = true;
        }
        // Where the columns exist, all four levels are written, zeros included, so a side that
        // became human is reset.
        if (columns)
            RunStatement(query,
                         QStringLiteral("update games set computer_white = :white, computer_black = :black, "
                                        "computer_yellow = :yellow, computer_brown = :brown where _id = :id"),
                         {{":id", 1},
                          {":white", computer[0]},
                          {":black", computer[1]},
                          {":yellow", computer[2]},
                          {":brown", computer[3]}});
        // A saved header starts a fresh list of positions; like every statement here, this is
        // undone if any statement of the step fails.
        RunStatement(query, QStringLiteral("delete from moves"));
    });
}

bool TDataModuleDM::AppendPosition() {
    // The snapshot and move text are taken before the write, so the step only binds and inserts
    // them.
    const TSnapshot s = Game.WriteSnapshot();
    const QString moveText = QString::fromStdString(Game.MoveText);
    return RunWrite("append_position", [&](QSqlQuery& query) { InsertPosition(query, s, moveText); });
}

// rowId 0 loads the game header and then the position with the largest _id; any other rowId loads
// just that row and leaves the header and the game flags alone.
bool TDataModuleDM::LoadPosition(qint64 rowId) {
    std::optional<TSnapshot> position;
    const bool read = RunRead([&](QSqlQuery& query) {
        if (rowId == 0) {
            RunStatement(
                query,
                QStringLiteral("select title, white, black, yellow, brown, vexors, freeze, cooperative "
                               "from games where _id = :id"),
                {{":id", 1}});
            TGameInfo info;
            bool freeze = false, cooperative = false;
            // Without a header row the info stays default and both flags stay false.
            if (query.next()) {
                info.Title = Column(query, "title").toString();
                for (int side = 0; side < 4; ++side)
                    info.Countries[side] = Column(query, SideColumns[side]).toString();
                freeze = Column(query, "freeze").toInt() == 1;
                cooperative = Column(query, "cooperative").toInt() == 1;
            }
            // The query is reused below, so its select is finished first.
            query.finish();
            // A file from before the computer opponent has no such columns: its sides are people.
            if (HasComputerColumns(query)) {
                RunStatement(
                    query,
                    QStringLiteral("select computer_white, computer_black, computer_yellow, computer_brown "
                                   "from games where _id = :id"),
                    {{":id", 1}});
                if (query.next())
                    for (int side = 0; side < 4; ++side) {
                        const int level =
                            Column(query, ColumnName("computer_", side).toLatin1().constData()).toInt();
                        // Levels outside 1 to 6 read as 0, a person: a stored 7 becomes 0.
                        info.ComputerLevels[side] = level >= 1 && level <= 6 ? level : 0;
                    }
                query.finish();
            }
            // These flags and the info are set before the position is read, so they apply even
            // when no position exists.
            Game.ShowVexorMoves = true;
            Game.MoveToFrozen = freeze;
            Game.Cooperative = cooperative;
            MainWindow.ShowGameInfo(info);
            RunStatement(query,
                         QStringLiteral("select %1 from moves where _id = (select max(m._id) from moves m)")
                             .arg(PositionColumns));
        } else {
            RunStatement(query, QStringLiteral("select %1 from moves where _id = :id").arg(PositionColumns),
                         {{":id", rowId}});
        }
        // Only the first row is read; a missing row leaves position empty.
        if (query.next()) position = ReadPositionColumns(query);
        query.finish();
    });
    if (!read) return false;
    if (!position) {
        if (rowId == 0) {
            // No stored position: there is no local game to continue yet.
            Flow.ShowNoGame();
            return true;
        }
        // A specific row that is missing is an error, and its rowId is named in the text.
        Messages.ShowError(Messages
                               .ChooseText(QStringLiteral("The saved game has no position %1."),
                                           QStringLiteral("В сохранённой игре нет позиции %1."))
                               .arg(rowId));
        return false;
    }
    return ShowStoredPosition(*position, TPositionSource::StoredRow,
                              Messages.ChooseText(QStringLiteral("The stored position cannot be read: "),
                                                  QStringLiteral("Сохранённую позицию нельзя прочитать: ")));
}

bool TDataModuleDM::ShowStoredPosition(const TSnapshot& snapshot, TPositionSource source,
                                       const QString& where) {
    // ShowPosition returns an error text when the snapshot cannot be shown; the caller's prefix
    // says which position it was.
    if (const auto error = Flow.ShowPosition(snapshot, source)) {
        Messages.ShowError(where + QString::fromStdString(*error));
        return false;
    }
    return true;
}

bool TDataModuleDM::TruncateAfter(qint64 rowId) {
    return RunWrite("truncate_after", [&](QSqlQuery& query) {
        // Rows up to and including rowId stay, so rowId becomes the last position.
        RunStatement(query, QStringLiteral("delete from moves where _id > :id"), {{":id", rowId}});
    });
}

std::vector<TMoveRow> TDataModuleDM::SQLQueryMoves() {
    std::vector<TMoveRow> rows;
    // After a failure the message is shown and an empty list comes back.
    RunRead([&](QSqlQuery& query) {
        RunStatement(query, QStringLiteral("select _id, moves\nfrom moves\norder by _id"));
        while (query.next())
            rows.push_back({Column(query, "_id").toLongLong(), Column(query, "moves").toString()});
        query.finish();
    });
    return rows;
}

// The result is empty only when the read fails; a missing header row gives a default header.
std::optional<TStoredHeader> TDataModuleDM::StoredHeader() {
    std::optional<TStoredHeader> header;
    RunRead([&](QSqlQuery& query) {
        RunStatement(
            query,
            QStringLiteral(
                "select title, white, black, yellow, brown, freeze, cooperative from games where _id = :id"),
            {{":id", 1}});
        TStoredHeader h;
        if (query.next()) {
            h.Title = Column(query, "title").toString();
            for (int side = 0; side < 4; ++side)
                h.Countries[side] = Column(query, SideColumns[side]).toString();
            h.Freeze = Column(query, "freeze").toInt() == 1;
            h.Cooperative = Column(query, "cooperative").toInt() == 1;
        }
        query.finish();
        header = h;
    });
    return header;
}

std::vector<TStoredPosition> TDataModuleDM::StoredPositions() {
    std::vector<TStoredPosition> rows;
    RunRead([&](QSqlQuery& query) {
        RunStatement(query,
                     QStringLiteral("select _id, moves, %1 from moves order by _id").arg(PositionColumns));
        // Each entry pairs the row's _id with its decoded snapshot and its move text, in _id
        // order.
        while (query.next())
            rows.push_back({Column(query, "_id").toLongLong(), ReadPositionColumns(query),
                            Column(query, "moves").toString()});
        query.finish();
    });
    return rows;
}

// The old header is deleted and a new one inserted, so a file without a header row is handled the
// same way; the positions are inserted in the given order within one savepoint, so a failing row
// undoes the whole replacement.
bool TDataModuleDM::ReplaceGame(const TStoredHeader& header, bool vexors,
                                const std::vector<TStoredPosition>& positions) {
    return RunWrite("replace_game", [&](QSqlQuery& query) {
        const std::initializer_list<std::pair<const char*, QVariant>> values = {
            {":id", 1},
            {":title", header.Title},
            {":white", header.Countries[0]},
            {":black", header.Countries[1]},
            {":yellow", header.Countries[2]},
            {":brown", header.Countries[3]},
            {":vexors", vexors ? 1 : 0},
            {":freeze", header.Freeze ? 1 : 0},
            {":cooperative", header.Cooperative ? 1 : 0}};
        RunStatement(query, QStringLiteral("delete from games where _id = :id"), {{":id", 1}});
        RunStatement(
            query,
            QStringLiteral(
                "insert into games (_id, title, white, black, yellow, brown, vexors, freeze, cooperative) "
                "values (:id, :title, :white, :black, :yellow, :brown, :vexors, :freeze, :cooperative)"),
            values);
        RunStatement(query, QStringLiteral("delete from moves"));
        for (const TStoredPosition& p : positions) InsertPosition(query, p.Snapshot, p.Moves);
    });
}

// Reads every demo position first, then shows them one by one with DemoPauseMs between them;
// PauseDemo returning false ends the demo early with true, while an unreadable position ends it
// with false.
bool TDataModuleDM::PlayDemo() {
    std::vector<TSnapshot> positions;
    const bool read = RunRead([&](QSqlQuery& query) {
        RunStatement(query, QStringLiteral("select %1 from demo order by _id").arg(PositionColumns));
        while (query.next()) positions.push_back(ReadPositionColumns(query));
        query.finish();
    });
    if (!read) return false;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // i + 1 numbers the positions from 1 in the message.
        const QString where = Messages
                                  .ChooseText(QStringLiteral("Demo position %1 cannot be read: "),
                                              QStringLiteral("Позицию демонстрации %1 нельзя прочитать: "))
                                  .arg(i + 1);
        if (!ShowStoredPosition(positions[i], TPositionSource::Demo, where)) return false;
        if (!MainWindow.PauseDemo(DemoPauseMs)) break;
    }
    return true;
}

} // namespace cubrix
