/*
 * Keeps the open server game in step with the server. LoadServerGame reads the opening record,
 * SaveMove and SendUnsent store positions with the Store action, and PollGame and TakeChange bring
 * other players' positions in through ApplyRecords. Acknowledged and AcknowledgedGameId hold the
 * last position the server is known to have, which TakeBack puts back after a store the server
 * refuses or the player abandons. Unsent holds stores that got no answer and is sent from the
 * front, so the server receives them in order. SaveBusy, set through TFlagGuard around each
 * exchange, keeps a poll or background tick from starting while another exchange holds the game.
 */
#include "UnitServerGame.h"

#include "UnitFlagGuard.h"
#include "UnitSnapshotCodec.h"

#include <QJsonObject>
#include <algorithm>

namespace cubrix {

namespace {
// Indexed by side number 0 to 3 and joined with prefixes or suffixes into member names such as
// WHITE_ONLINE or LOGIN_BLACK.
const char* const Sides[4] = {"WHITE", "BLACK", "YELLOW", "BROWN"};

QByteArray Name(const char* prefix, int side) {
    return QByteArray(prefix) + Sides[side];
}

std::array<bool, 4> OnlineFlags(const QJsonValue& record) {
    std::array<bool, 4> online{};
    for (int side = 0; side < 4; ++side)
        online[side] = MemberInt(record, (QByteArray(Sides[side]) + "_ONLINE").constData()) != 0;
    return online;
}
} // namespace

TServerGame::TServerGame(TGameFlow& flow, TGame& game, TServerExchange& server, TMessageLink& messages,
                         TServerGameLink& window)
    : Flow(flow), Game(game), Server(server), Messages(messages), Window(window) {}

TServerGame::~TServerGame() {
    // Detaches only while this is still the flow's store, so a store attached later is left in
    // place.
    if (Flow.CurrentServerStore() == this) Flow.SetServerStore(nullptr);
}

std::optional<TSnapshot> TServerGame::RecordSnapshot(const QJsonValue& record) {
    TSnapshot s;
    // Each snapshot field is read from the member named by UpperName(field), as a number or as
    // text by the field's value type; missing members become 0 or the empty text.
    ForEachSnapshotField(s, [&](const TSnapshotField& field, auto& value) {
        const std::string member = UpperName(field);
        if constexpr (IsNumberValue<decltype(value)>)
            value = MemberInt(record, member.c_str());
        else
            value = MemberText(record, member.c_str()).toStdString();
    });
    // The whole record is checked before the shown game changes.
    if (auto error = CheckSnapshot(s)) {
        Messages.ShowError(QString::fromStdString(*error));
        return std::nullopt;
    }
    return s;
}

bool TServerGame::LoadServerGame(int gameId) {
    // Sends the game id and this player's id.
    const auto answer =
        Server.Call(protocol::TAction::OpenGame, {QString::number(gameId), QString::number(Game.PlayerId)});
    // A refused or failed call keeps the lobby open.
    if (!answer) return false;
    // Every record writes the same game state, so with several records the last one decides; with
    // none the loop is skipped and true still closes the lobby.
    for (const QJsonValue& record : AnswerRecords(*answer)) {
        // A zero or missing STATUS stops the opening at once, before anything is changed.
        if (MemberInt(record, "STATUS") == 0) return false;
        const std::optional<TSnapshot> snapshot = RecordSnapshot(record);
        const int side = MemberInt(record, "COLOR");
        if (!snapshot) return false;
        if (!IsSideNumber(side)) {
            Messages.ShowError(
                Messages.ChooseText(QStringLiteral("The server named no side for you in this game."),
                                    QStringLiteral("Сервер не указал вашу сторону в этой игре.")));
            return false;
        }
        Game.MySide = side;
        const int options = MemberInt(record, "PARAM");
        // Each option is one bit of PARAM; a PARAM holding only OptionCooperative's bit turns the
        // other two off.
        Game.ShowVexorMoves = options & protocol::OptionShowVexorMoves;
        Game.MoveToFrozen = options & protocol::OptionMoveToFrozen;
        Game.Cooperative = options & protocol::OptionCooperative;
        Game.GameId = gameId;
        TGameInfo info;
        info.Title = MemberText(record, "TITLE_F");
        for (int s = 0; s < 4; ++s) {
            info.Names[s] = MemberText(record, Name("LOGIN_", s).constData());
            info.Countries[s] = MemberText(record, Name("COUNTRY_", s).constData());
        }
        Window.ShowGameInfo(info);
        Window.SetPlayersOnline(OnlineFlags(record));
        // A game still being created leaves no acknowledged position, so TakeBack has nothing to
        // restore for it.
        if (snapshot->Status == StatusNoGame) {
            // Still being created: the start position becomes the game's first record.
            Flow.StartCreatedGame(*snapshot);
        } else {
            AcknowledgedGameId = gameId;
            Acknowledged = *snapshot;
            Flow.ShowPosition(*snapshot, TPositionSource::ServerOpen);
        }
    }
    return true;
}

QStringList TServerGame::StoreParameters() const {
    // The order is the game id, every snapshot field as text, then the last mover and the move
    // text; SaveMove and SendUnsent send the list as built here.
    QStringList p{QString::number(Game.GameId)};
    for (const std::string& field : SnapshotFieldTexts(Game.WriteSnapshot()))
        p << QString::fromStdString(field);
    p << QString::number(Game.LastMover) << QString::fromStdString(Game.MoveText);
    return p;
}

bool TServerGame::SaveMove() {
    // Parameters and position are captured now, so a queued move still stores this moment's
    // position after later moves change the game.
    TUnsentMove move{Game.GameId, StoreParameters(), Game.WriteSnapshot()};
    if (!Unsent.empty()) {
        // Behind the moves still waiting: the server takes them only in order.
        Unsent.push_back(std::move(move));
        Window.UnsentMovesChanged(int(Unsent.size()));
        return true;
    }
    {
        // SaveBusy stays set through the retry boxes, so no poll changes the boards while the
        // player decides.
        TFlagGuard busy(SaveBusy);
        for (;;) {
            if (Server.Call(protocol::TAction::Store, move.Parameters)) {
                AcknowledgedGameId = move.GameId;
                Acknowledged = move.Position;
                return true;
            }
            const bool unanswered = Server.LastRequestUnanswered();
            const QString question =
                Messages.ChooseText(QStringLiteral("Error saving move!\r\nTrying again?"),
                                    QStringLiteral("Ошибка сохранения игры!\r\nПопробовать еще раз?"));
            // Declining leaves the loop and takes the move back.
            if (!Messages.MessageBox(question, Messages.MessageCaption(1), TMessageKind::Question)) break;
            // An answered refusal repeats the loop when the player says yes; only a request that
            // got no answer moves the store into the queue.
            if (unanswered) {
                // No answer: sent again in the background until the server answers; a repeat of a
                // store that did arrive is answered as stored.
                Unsent.push_back(std::move(move));
                Window.UnsentMovesChanged(int(Unsent.size()));
                return true;
            }
        }
    }
    // Runs after SaveBusy is released; no notice follows when there is nothing to restore, as
    // after a game's start record.
    if (TakeBack(move.GameId))
        Messages.MessageBox(TakenBackText(Messages), Messages.MessageCaption(0), TMessageKind::Notice);
    return false;
}

bool TServerGame::TakeBack(int gameId) {
    // Zero means no game, and only the game whose position was acknowledged can be restored.
    if (gameId == 0 || AcknowledgedGameId != gameId) return false;
    if (Game.GameId != gameId && Game.GameId != 0) return false; // another game is open by now
    // A final move cleared GameId; restoring puts the id back so the game is open again.
    Game.GameId = gameId; // a final move that is taken back leaves the game open
    Flow.ShowPosition(Acknowledged, TPositionSource::TakeBack);
    return true;
}

bool TServerGame::Polled() const {
    // A game with a nonzero id whose status is neither StatusNoGame nor StatusOver is polled; id 0
    // never is.
    return Game.GameId != 0 && Game.Status != StatusNoGame && Game.Status != StatusOver;
}

void TServerGame::PollGame() {
    // Skips while another exchange holds the game instead of waiting for it.
    if (SaveBusy || !Polled()) return;
    TFlagGuard busy(SaveBusy);
    const auto answer = Server.Call(protocol::TAction::Poll, {QString::number(Game.GameId)});
    if (!answer) return;
    ApplyRecords(*answer);
}

bool TServerGame::TakeChange(const QJsonValue& records) {
    // Also refused while a request is in flight, so its nested wait never sees the game changed
    // under it.
    if (SaveBusy || Server.Busy() || !Polled()) return false;
    TFlagGuard busy(SaveBusy);
    ApplyRecords(records);
    return true;
}

void TServerGame::ApplyRecords(const QJsonValue& answer) {
    // A move of ours that the server does not hold yet stays on the boards.
    const bool ownMoveWaiting = std::any_of(Unsent.begin(), Unsent.end(),
                                            [&](const TUnsentMove& m) { return m.GameId == Game.GameId; });
    for (const QJsonValue& record : AnswerRecords(answer)) {
        // An unchanged status means no new move, so the position is not redrawn.
        if (!ownMoveWaiting && MemberInt(record, "STATUS") != Game.Status) {
            const std::optional<TSnapshot> snapshot = RecordSnapshot(record);
            // A record that fails the check stops the rest of the answer, online flags included.
            if (!snapshot) return;
            // Taken before the position is shown, so new offer bits can be told apart from ones
            // already seen.
            const int offersBefore = Game.DrawOffers;
            // Shown, never stored: a poll whose own re-evaluation ends the game leaves the final
            // position to the mover's program, and this one does not answer for a move it did not make.
            Flow.ShowPosition(*snapshot, TPositionSource::Poll);
            AcknowledgedGameId = Game.GameId;
            Acknowledged = *snapshot;
            TellDrawOffers(offersBefore, snapshot->DrawOffers);
            Window.PositionArrived();
            // Closing a finished game makes Polled false, so later ticks stop polling it.
            if (Game.Status == StatusOver) Game.GameId = 0;
        }
        Window.SetPlayersOnline(OnlineFlags(record));
    }
}

void TServerGame::TellDrawOffers(int before, int now) {
    if (Game.Status == StatusOver) return; // an offer that ended the game needs no answer
    for (int colour = 0; colour < 4; ++colour) {
        // A bit set now but not before counts as a new offer; one already set before is not told
        // again.
        const int bit = DrawOfferBit(colour);
        if ((now & bit) && !(before & bit) && colour != Game.MySide - 2)
            Window.ShowNotice({DrawOfferNoticeText(Messages, colour), 0});
    }
}

bool TServerGame::SendUnsent() {
    // SaveBusy stays set for the whole queue, so no poll runs between two stores.
    TFlagGuard busy(SaveBusy);
    while (!Unsent.empty()) {
        const TUnsentMove& move = Unsent.front();
        // Only the front move is sent, and it leaves the queue only once the server accepts it.
        if (Server.Call(protocol::TAction::Store, move.Parameters)) {
            AcknowledgedGameId = move.GameId;
            Acknowledged = move.Position;
            Unsent.pop_front();
            Window.UnsentMovesChanged(int(Unsent.size()));
            continue;
        }
        // No answer: the queue is kept whole and the same move is sent first next time.
        if (Server.LastRequestUnanswered()) return false;
        // Refused: neither this move nor the ones that follow it can be stored.
        const int gameId = move.GameId;
        Unsent.clear();
        Window.UnsentMovesChanged(0);
        // After a refusal the loop finds the queue empty and returns true.
        if (TakeBack(gameId)) Window.ShowNotice({RefusedUnsentText(Messages), 0});
    }
    return true;
}

bool TServerGame::BackgroundExchange() {
    // Another exchange holds the game; this is reported as answered, not as a lost request.
    if (SaveBusy) return true;
    // Both the sending and the poll run quiet, and Quiet is restored when this returns.
    TServerExchange::TQuietRequests quiet(Server);
    // A tick that has unsent moves sends them and does not poll.
    if (!Unsent.empty()) return SendUnsent();
    if (!Polled()) return true;
    PollGame();
    // PollGame returns nothing, so the exchange's flag tells whether its request got an answer.
    return !Server.LastRequestUnanswered();
}

QDateTime ParseServerDate(const QString& text) {
    const QString trimmed = text.trimmed();
    // The full form is tried first, and text with only a date then gets midnight; text matching
    // neither format gives an invalid QDateTime.
    QDateTime when = QDateTime::fromString(trimmed, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (!when.isValid())
        when = QDateTime(QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    return when;
}

} // namespace cubrix
