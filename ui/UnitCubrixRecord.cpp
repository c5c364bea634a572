// File -> Export game and Import game: the saved local game, or the open server game, as a game record;
// a record back into the local game.
#include "UnitCubrix.h"

#include "UnitDM.h"
#include "UnitForms.h"
#include "UnitGame.h"
#include "UnitGameRecord.h"
#include "UnitPlayer.h"
#include "UnitServerMoves.h"
#include "UnitSettings.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QSaveFile>

namespace cubrix {

// When set, this replaces both file dialogs. AskRecordFile passes it the save flag and returns its
// path unchanged, so an empty result cancels the export or import just as a cancelled dialog does.
std::function<QString(bool save)> TFormCubrix::RecordFileHook;

namespace {
// Returns the chosen path, or an empty string when the dialog is cancelled. A save proposes
// "game.cubrix.txt", an open starts with no name, and both offer the same bilingual filter.
QString AskRecordFile(QWidget* parent, bool save) {
    if (TFormCubrix::RecordFileHook) return TFormCubrix::RecordFileHook(save);
    const QString filter =
        FormSettings->ChooseText(QStringLiteral("Game records (*.cubrix.txt *.txt);;All files (*)"),
                                 QStringLiteral("Записи игр (*.cubrix.txt *.txt);;Все файлы (*)"));
    return save ? QFileDialog::getSaveFileName(parent, QString(), QStringLiteral("game.cubrix.txt"), filter)
                : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

// Shows one of the two texts, picked by the language setting, under caption 0 as a notice.
void Notice(const QString& english, const QString& russian) {
    FormSettings->MessageBox(FormSettings->ChooseText(english, russian), FormSettings->MessageCaption(0),
                             TMessageKind::Notice);
}
} // namespace

// Returns nullopt on success. It returns an empty string when the database has already shown its
// error, or a message for the caller to show. The record is reset only after both checks pass, so
// an early failure leaves it untouched. A fresh local game is built from the options read off the
// first stored snapshot. Each later row is then explained and played from the position before it,
// so Lines and Comments grow in step, one entry per stored row.
std::optional<QString> TFormCubrix::LocalGameRecord(TGameRecord& record) {
    const auto header = DataModuleDM->StoredHeader();
    const std::vector<TStoredPosition> rows = DataModuleDM->StoredPositions();
    if (!header) return QString(); // the database has reported its error
    if (rows.empty())
        return FormSettings->ChooseText(QStringLiteral("There is no local game to export."),
                                        QStringLiteral("Нет локальной игры для выгрузки."));
    record = TGameRecord{};
    record.Title = header->Title.toStdString();
    record.Options = OptionsOfStart(rows.front().Snapshot, true, header->Freeze, header->Cooperative);
    record.Date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    TGame game;
    game.Mode = ModeLocal;
    game.NewGame(record.Options);
    game.ComputeFrozen();
    // A game whose first row differs from the position that NewGame builds from those options has
    // no start line, so it is refused rather than written with a wrong beginning.
    if (game.WriteSnapshot() != rows.front().Snapshot)
        return FormSettings->ChooseText(
            QStringLiteral(
                "The local game does not begin with a start position (it was copied from the server), "
                "so it cannot be written as a record."),
            QStringLiteral("Локальная игра начинается не с начальной позиции (скопирована с сервера), "
                           "поэтому её нельзя записать."));
    // The first row becomes the "start" line. Its move text goes into Comments at the same index,
    // which keeps Lines and Comments the same length.
    record.Lines.push_back("start");
    record.Comments.push_back(rows.front().Moves.toStdString());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // ExplainStep sees the game as it stands after row i-1, and an empty result means row i
        // cannot be reached by the rules. The message counts from 1: if row index 3 fails, it
        // reads "Position 4".
        const auto line = ExplainStep(game, rows[i].Snapshot, rows[i].Moves.toStdString());
        if (!line)
            return FormSettings
                ->ChooseText(
                    QStringLiteral("Position %1 (%2) of the local game does not follow by the rules from the "
                                   "one before it."),
                    QStringLiteral("Позиция %1 (%2) локальной игры не следует по правилам из предыдущей."))
                .arg(i + 1)
                .arg(rows[i].Moves);
        // The game must be advanced before the next row is explained, or every row would be
        // compared with the start.
        PlayRecordLine(game, *line);
        record.Lines.push_back(*line);
        record.Comments.push_back(rows[i].Moves.toStdString());
    }
    return std::nullopt;
}

// The server keeps no position of a past move, only its text: the record is rebuilt from the move
// list and checked against the position on the boards.
std::optional<QString> TFormCubrix::ServerGameRecord(TGameRecord& record) {
    // A null result means the exchange has already shown the refusal, hence the empty string.
    // Empty move texts are dropped before the list is rebuilt.
    const auto rows = ServerMoveRows(DataModuleDM->Server(), Game.GameId);
    if (!rows) return QString(); // the exchange has reported the refusal
    std::vector<std::string> texts;
    for (const TServerMoveRow& row : *rows)
        for (const QString& text : row.Texts)
            if (!text.isEmpty()) texts.push_back(text.toStdString());
    record = TGameRecord{};
    record.Title = GameTitle.toStdString();
    record.Date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    if (const auto error = RecordOfMoveList(texts, Game, record))
        return FormSettings
            ->ChooseText(QStringLiteral("The moves of the server game cannot be written as a record: %1"),
                         QStringLiteral("Ходы игры сервера нельзя записать: %1"))
            .arg(QString::fromStdString(*error));
    return std::nullopt;
}

void TFormCubrix::ActionExportExecute() {
    // A server game counts only when one is open (GameId not 0). Any other mode, or server mode
    // with no game, gets the notice and writes nothing.
    const bool serverGame = Game.Mode == ModeServer && Game.GameId != 0;
    if (Game.Mode != ModeLocal && !serverGame) {
        Notice(QStringLiteral("Export writes the local game or the open server game: open one first."),
               QStringLiteral("Выгружается локальная игра или открытая игра сервера: сначала откройте её."));
        return;
    }
    TGameRecord record;
    if (const auto error = serverGame ? ServerGameRecord(record) : LocalGameRecord(record)) {
        // An empty message means the error was already shown, so nothing more is displayed.
        if (!error->isEmpty()) FormSettings->ShowError(*error);
        return;
    }
    const QString path = AskRecordFile(this, true);
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit therefore leaves any existing file as it was.
    QSaveFile file(path);
    const QByteArray text = QByteArray::fromStdString(WriteRecord(record));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        FormSettings->ShowError(FormSettings->ChooseText(QStringLiteral("The file cannot be written: "),
                                                         QStringLiteral("Файл нельзя записать: ")) +
                                path + QStringLiteral("\n") + file.errorString());
        return;
    }
    Notice(QStringLiteral("The game was written to %1.").arg(path),
           QStringLiteral("Игра записана в %1.").arg(path));
}

// Nothing reaches the database until the whole record has been parsed and replayed, and the user
// has confirmed. Each replayed position is collected as a stored row with id 0, its snapshot and
// its move text.
void TFormCubrix::ActionImportExecute() {
    const QString path = AskRecordFile(this, false);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FormSettings->ShowError(FormSettings->ChooseText(QStringLiteral("The file cannot be read: "),
                                                         QStringLiteral("Файл нельзя прочитать: ")) +
                                path + QStringLiteral("\n") + file.errorString());
        return;
    }
    const std::string text = file.readAll().toStdString();
    TGameRecord record;
    std::vector<TStoredPosition> positions;
    auto error = ReadRecord(text, record);
    TGame replay;
    if (!error)
        error = ReplayRecord(record, replay, [&](const TGame& game) {
            positions.push_back({0, game.WriteSnapshot(), QString::fromStdString(game.MoveText)});
        });
    if (error) {
        // Nothing is stored from a record with a bad line.
        FormSettings->ShowError(
            FormSettings->ChooseText(QStringLiteral("The game record cannot be imported: "),
                                     QStringLiteral("Запись игры нельзя загрузить: ")) +
            path + QStringLiteral("\n") + QString::fromStdString(error->Text()));
        return;
    }
    if (!FormSettings->MessageBox(
            FormSettings->ChooseText(
                QStringLiteral("The imported game replaces the saved local game. Go on?"),
                QStringLiteral("Загруженная игра заменит сохранённую локальную игру. Продолжить?")),
            FormSettings->MessageCaption(0), TMessageKind::Question))
        return;
    TStoredHeader header;
    header.Title = QString::fromStdString(record.Title);
    for (QString& country : header.Countries)
        country = DataModuleDM->RandomCountry(244, *QRandomGenerator::global());
    header.Freeze = record.Options.MoveToFrozen;
    header.Cooperative = record.Options.Cooperative;
    // If ReplaceGame fails, the method stops with no success notice.
    if (!DataModuleDM->ReplaceGame(header, true, positions)) return;
    // The view is reloaded from position 0, with the last move taken from the final row, only when
    // the local game is the one on screen. Otherwise only the stored game changes.
    if (Game.Mode == ModeLocal) {
        DataModuleDM->LoadPosition(0);
        SetLastMove(positions.back().Moves);
        SetPlayersOnline(1, 1, 1, 1);
        RefreshView();
    }
    Notice(QStringLiteral("The game was imported into Selflink: %1 positions.").arg(positions.size()),
           QStringLiteral("Игра загружена в Selflink: позиций %1.").arg(positions.size()));
}

} // namespace cubrix
