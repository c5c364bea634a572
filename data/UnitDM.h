// TDataModuleDM: the local database file beside the program. It keeps the saved local game (a
// header row and one row per position), replays the recorded demo, and answers the lookups of the
// reference content: piece descriptions, cell hints, theme names and country flags.
//
// The connection holds one transaction for its whole life. Every writing operation runs inside a
// savepoint of its own: on success the savepoint is released and the transaction committed and
// begun again at once; on an error the savepoint is rolled back, so nothing of a failed operation
// is ever committed by a later one. Errors are shown through the message link with their own text.
#pragma once

#include "UnitGame.h"
#include "UnitGameFlow.h"
#include "UnitMainWindowLink.h"
#include "UnitMessageLink.h"
#include "UnitServerExchange.h"

#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QRandomGenerator;
class QSqlQuery;

namespace cubrix {

// One line of the saved game's move list.
struct TMoveRow {
    qint64 Id = 0;
    QString Moves;
};

// One stored position of the saved game with its move text.
struct TStoredPosition {
    qint64 Id = 0;
    TSnapshot Snapshot;
    QString Moves;
};

// The saved game's header as stored.
struct TStoredHeader {
    QString Title;
    std::array<QString, 4> Countries;
    bool Freeze = false, Cooperative = false;
};

// The texts SQLQueryHints gives for a piece kind and a cell.
struct THintTexts {
    QString RusPiece, EngPiece, RusHint, EngHint;
};

struct TThemeNames {
    QString Rus, Eng;
};

// The local store of the game flow, once the program attaches it: the moves of a local game are appended
// as rows. Destroying it detaches it.
class TDataModuleDM : public TPositionStore {
  public:
    TDataModuleDM(TGameFlow& flow, TGame& game, TMainWindowLink& mainWindow, TMessageLink& messages);
    ~TDataModuleDM() override; // DataModuleDestroy
    TDataModuleDM(const TDataModuleDM&) = delete;
    TDataModuleDM& operator=(const TDataModuleDM&) = delete;

    // The program's own file name with ".dat" instead of its extension.
    static QString DatabasePath();
    // Opens DatabasePath(); a missing file is reported and ends the program.
    bool DataModuleCreate();
    // Opens the file at `path` (which must exist) and begins the long-lived transaction.
    bool Open(const QString& path);
    bool IsOpen() const { return Opened; }
    void Close();

    // --- the saved local game ------------------------------------------------------------------
    // Writes the header row and deletes every stored position. A title holding ": " keeps the text
    // after its first occurrence (the status bar's "Tiile: " label is passed along).
    // `computer` holds each side's computer level (0 for a person); a file from before the computer
    // opponent gets the columns for it when a computer side is stored.
    bool SaveGameHeader(const QString& title, const QString& white, const QString& black,
                        const QString& yellow, const QString& brown, const std::array<int, 4>& computer = {});
    // Stores the game's current position with its move text as a new row.
    bool AppendPosition();
    void StorePosition() override { AppendPosition(); }
    // 0: the header and the last stored position; otherwise the position with that row id.
    bool LoadPosition(qint64 rowId);
    // Deletes every stored position after the row with that id.
    bool TruncateAfter(qint64 rowId);
    // The saved game's move list in storing order.
    std::vector<TMoveRow> SQLQueryMoves();
    // The saved game whole, for writing it to a game record; empty after a reported error.
    std::optional<TStoredHeader> StoredHeader();
    std::vector<TStoredPosition> StoredPositions();
    // Replaces the saved game with a header and its positions in one write: all of it or nothing.
    bool ReplaceGame(const TStoredHeader& header, bool vexors, const std::vector<TStoredPosition>& positions);

    // --- the demo --------------------------------------------------------------------------------
    // Shows every recorded position in turn, half a second apart; the last one stays.
    bool PlayDemo();
    static constexpr int DemoPauseMs = 500;

    // --- reference content ---------------------------------------------------------------------
    // The description of a piece kind and the hint of a cell, from the first theme holding both.
    std::optional<THintTexts> SQLQueryHints(int kind, int level, int col, int row);
    // The hint memo's text: a lifted piece's description or the hint of the cell it moved to.
    QString CellHintText(int level, int col, int row, int code, bool description);
    std::optional<TThemeNames> ThemeNames();
    // "Theme: " and the first theme's name in the chosen language.
    QString ThemeText();
    // The flag of a country code; a null image when the code is not in the table.
    QImage CountryFlag(const QString& code);
    int CountryCount();
    // The code of the country table's record number `recordNo` (1-based, in code order).
    QString CountryCode(int recordNo);
    // A record number drawn from 1..upper; a draw beyond the last record draws again among the
    // records that exist. Empty when the table is empty.
    QString RandomCountry(int upper, QRandomGenerator& random);

    // Commits and begins the next transaction at once (the content editors apply their changes
    // through the same connection).
    bool CommitRetaining();
    QSqlDatabase Database() const;
    const QString& ConnectionName() const { return Connection; }

    // --- the game server ---------------------------------------------------------------------------
    TServerExchange& Server() { return ServerLink; }
    QString ServerRequest(int code, const QStringList& extra) {
        return ServerLink.ServerRequest(code, extra);
    }
    QString EncryptCredential(const QString& plain) const { return ServerLink.EncryptCredential(plain); }
    bool CheckResult(const std::optional<QJsonValue>& answer) { return ServerLink.CheckResult(answer); }

  private:
    using TStep = std::function<void(QSqlQuery&)>;
    // Runs one writing operation inside a savepoint; false after a reported error.
    bool RunWrite(const char* savepoint, const TStep& step);
    // Runs a reading operation; false after a reported error.
    bool RunRead(const TStep& step);
    // Shows a position read from the file; an unreadable one is reported after `where`.
    bool ShowStoredPosition(const TSnapshot& snapshot, TPositionSource source, const QString& where);
    // Whether the header table has the columns of the computer sides.
    static bool HasComputerColumns(QSqlQuery& query);

    TGameFlow& Flow;
    TGame& Game;
    TMainWindowLink& MainWindow;
    TMessageLink& Messages;
    QString Connection;
    bool Opened = false;
    TServerExchange ServerLink;
};

// Reads the position columns (status .. level_9) of the query's current row; NULL reads as 0 or
// as the empty text.
TSnapshot ReadPositionColumns(const QSqlQuery& query);

} // namespace cubrix
